// Phone input on the desktop: the mouse is one more finger, keys and pads count for nothing,
// Escape (or a pad's B) is the back key, and real fingers and the accelerometer pass as they are.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/Engine.h"

using namespace hw;

namespace {

struct PhoneRun {
  Engine engine;
  InjectedInput& in = *engine.injectedInput();
  PhoneRun() { engine.SetPhoneInput(true); }
  const Touch* MouseFinger() { return engine.input().FindPointer(kMouseFinger); }
};

}  // namespace

// The mouse held, moved and let go, and a click within one frame: each is the finger's down, move
// and lift, and the desktop pointer never shows.
TEST(PhoneInput, TheMouseIsAFinger) {
  PhoneRun run;
  struct Step {
    bool held;
    bool pressedAndReleased;  // a click that went down and up before the frame
    Vec2 at;
    std::optional<Touch::Phase> finger;  // none: no finger of the mouse's this frame
  };
  const std::vector<Step> steps = {
      {false, false, {10, 10}, std::nullopt},
      {true, false, {10, 10}, Touch::Phase::Began},
      {true, false, {10, 10}, Touch::Phase::Stationary},
      {true, false, {30, 12}, Touch::Phase::Moved},
      {false, false, {30, 12}, Touch::Phase::Ended},
      {false, false, {30, 12}, std::nullopt},
      {false, true, {50, 50}, Touch::Phase::Began},
      {false, false, {50, 50}, Touch::Phase::Ended},
      {false, false, {50, 50}, std::nullopt},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    run.in.SetPointer(s.at, s.held);
    if (s.pressedAndReleased) run.in.state.pointerPressed = run.in.state.pointerReleased = true;
    run.engine.RunFrames(1);
    const Touch* finger = run.MouseFinger();
    ASSERT_EQ(finger != nullptr, s.finger.has_value()) << "step " << i;
    if (finger) {
      EXPECT_EQ(finger->phase, *s.finger) << "step " << i;
      EXPECT_EQ(finger->position, s.at) << "step " << i;
    }
    EXPECT_EQ(run.engine.input().FindPointer(kMousePointer), nullptr) << "step " << i;
    EXPECT_EQ(run.engine.input().GetMouseButton(0), finger && finger->phase != Touch::Phase::Ended) << "step " << i;
  }
}

TEST(PhoneInput, KeysAndAxesCountForNothingAndEscapeIsTheBackKey) {
  PhoneRun run;
  run.in.SetKey(Key::W, true);
  run.in.SetAxis("Horizontal", 1.f);
  run.in.SetPadAxis(PadAxis::RightTrigger, 1.f);
  run.in.SetPadButton(PadButton::A, true);
  run.in.SetFinger(4, {200, 100}, Touch::Phase::Began);
  run.in.state.acceleration = Vec3(0.3f, -0.95f, 0.f);
  run.engine.RunFrames(1);
  const Input& input = run.engine.input();
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.f);
  EXPECT_EQ(input.GetAxis("Vertical"), 0.f) << "the pad's trigger drives nothing";
  EXPECT_FALSE(input.GetPadButton(PadButton::A));
  EXPECT_EQ(input.lastDevice(), InputDevice::Touch) << "a phone's only device, whatever was pressed";
  EXPECT_FALSE(input.BackKeyDown());
  ASSERT_NE(input.FindPointer(4), nullptr) << "a real finger passes";
  EXPECT_EQ(input.acceleration(), Vec3(0.3f, -0.95f, 0.f)) << "and so does the tilt";
  run.in.SetKey(Key::Escape, true);
  run.engine.RunFrames(1);
  EXPECT_TRUE(input.BackKeyDown());
  EXPECT_FALSE(input.GetKey(Key::Escape));
  run.engine.RunFrames(1);
  EXPECT_FALSE(input.BackKeyDown()) << "one press, one back";
  run.in.SetKey(Key::Escape, false);
  run.in.SetPadButton(PadButton::B, true);
  run.engine.RunFrames(1);
  EXPECT_TRUE(input.BackKeyDown()) << "a pad's B is the back key";
  // Off again: the desktop's keys drive once more.
  run.engine.SetPhoneInput(false);
  run.engine.RunFrames(1);
  EXPECT_TRUE(input.GetKey(Key::W));
}
