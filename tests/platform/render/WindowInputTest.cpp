// The window's input: presses and releases that both arrive between two frames, as a quick tap,
// a touchpad click or a synthetic click does, still count in the frame that sees them.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Input.h"
#include "platform/render/WindowInput.h"

namespace hw {
namespace {

void PushMouse(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = 100;
  e.button.y = 50;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushKey(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(WindowInput, ATapWithinOneFrameIsDownOnceAndUpOnce) {
  auto source = CreateWindowInput();
  Input input;
  input.BeginFrame(source->Poll());
  PushMouse(SDL_MOUSEBUTTONDOWN);
  PushMouse(SDL_MOUSEBUTTONUP);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
  input.BeginFrame(source->Poll());
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.mousePosition().x, 100.f);
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  EXPECT_TRUE(input.GetKeyUp(Key::Escape));
  EXPECT_TRUE(input.BackKeyDown()) << "Escape tapped within a frame is a back press";
  input.BeginFrame(source->Poll());
  EXPECT_FALSE(input.GetMouseButtonDown(0)) << "one tap, one press";
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.BackKeyDown()) << "one tap, one back press";
}

// A key held over several frames is down in the first only, whatever its repeats say.
TEST(WindowInput, AHeldKeyIsDownOnceDespiteItsRepeats) {
  auto source = CreateWindowInput();
  Input input;
  input.BeginFrame(source->Poll());
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
  input.BeginFrame(source->Poll());
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.state = SDL_PRESSED;
  repeat.key.repeat = 1;
  repeat.key.keysym.scancode = SDL_SCANCODE_W;
  ASSERT_EQ(SDL_PushEvent(&repeat), 1);
  input.BeginFrame(source->Poll());
  EXPECT_TRUE(input.GetKey(Key::W));
  EXPECT_FALSE(input.GetKeyDown(Key::W));
  PushKey(SDL_KEYUP, SDL_SCANCODE_W);
  input.BeginFrame(source->Poll());
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  EXPECT_FALSE(input.GetKey(Key::W));
}

}  // namespace
}  // namespace hw

namespace hw {
namespace {

// The device the player pressed with last, from the window's events: keys and the mouse are the
// keyboard, a finger the touch screen. (A pad's buttons and sticks come through the pad reader,
// and the engine counts them: see PadPushed.)
TEST(WindowInput, TheLastDevicePressedWithIsKept) {
  auto source = CreateWindowInput();
  Input input;
  input.BeginFrame(source->Poll());
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = finger.tfinger.y = 0.5f;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  struct Step {
    SDL_Event event;
    InputDevice then;
  } steps[] = {{finger, InputDevice::Touch}, {key, InputDevice::Keyboard}, {finger, InputDevice::Touch},
               {click, InputDevice::Keyboard}};
  for (const Step& s : steps) {
    push(s.event);
    input.BeginFrame(source->Poll());
    EXPECT_EQ(input.lastDevice(), s.then) << s.event.type;
  }
}

// A pad counts once a button goes down or a stick is pushed well past its dead zone; a stick at
// rest that drifts a little does not.
TEST(PadPushed, AButtonOrAClearPushCountsADriftDoesNot) {
  PadState pad;
  EXPECT_FALSE(PadPushed(pad));
  pad.axes[static_cast<size_t>(PadAxis::LeftX)] = 0.2f;
  EXPECT_FALSE(PadPushed(pad)) << "drift";
  pad.axes[static_cast<size_t>(PadAxis::LeftX)] = -0.8f;
  EXPECT_TRUE(PadPushed(pad));
  pad.axes = {};
  pad.buttons.set(static_cast<size_t>(PadButton::A));
  EXPECT_FALSE(PadPushed(pad)) << "held from before: the press was counted when it went down";
  pad.pressed.set(static_cast<size_t>(PadButton::A));
  EXPECT_TRUE(PadPushed(pad));
}

}  // namespace
}  // namespace hw
