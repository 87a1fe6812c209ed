// The per-frame input snapshot: edges, the back key, axes.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace hw;

// Sets keys, pointer, axes and pad state on the engine's InjectedInput, runs a frame, and reads
// the result from engine.input(). Changes show only once RunFrames has taken them in, so each
// check follows a frame. Held states last until they are changed, while down and up edges show for
// a single frame. A press and a release that both fall between two frames must still leave their
// edge.
TEST(Input, KeyAndPointerEdgesLastOneFrame) {
  Engine engine;
  InjectedInput& in = *engine.injectedInput();
  in.SetKey(Key::Space, true);
  in.SetPointer({10, 20}, true);
  engine.RunFrames(1);
  EXPECT_TRUE(engine.input().GetKeyDown(Key::Space));
  EXPECT_TRUE(engine.input().GetKey(Key::Space));
  EXPECT_TRUE(engine.input().GetMouseButtonDown(0));
  EXPECT_EQ(engine.input().mousePosition(), Vec2(10, 20));
  // Nothing was set since the last frame: the key still counts as held, but its press is no longer
  // new.
  engine.RunFrames(1);
  EXPECT_FALSE(engine.input().GetKeyDown(Key::Space));
  EXPECT_TRUE(engine.input().GetKey(Key::Space));
  EXPECT_FALSE(engine.input().GetMouseButtonDown(0));
  in.SetKey(Key::Space, false);
  in.SetPointer({30, 20}, false);
  engine.RunFrames(1);
  EXPECT_TRUE(engine.input().GetKeyUp(Key::Space));
  EXPECT_TRUE(engine.input().GetMouseButtonUp(0));
  // The pointer went from x = 10 to x = 30 between the two frames.
  EXPECT_FLOAT_EQ(engine.input().mouseDelta().x, 20.f);
}

TEST(Input, BackKeyIsOnePressAndAxesDefaultToZero) {
  Engine engine;
  InjectedInput& in = *engine.injectedInput();
  // Needs no matching release: the press is gone again after one frame.
  in.PressBack();
  in.SetAxis("Horizontal", -0.5f);
  engine.RunFrames(1);
  EXPECT_TRUE(engine.input().BackKeyDown());
  EXPECT_FLOAT_EQ(engine.input().GetAxis("Horizontal"), -0.5f);
  EXPECT_FLOAT_EQ(engine.input().GetAxis("Vertical"), 0.f);
  engine.RunFrames(1);
  EXPECT_FALSE(engine.input().BackKeyDown());
  in.SetKey(Key::Escape, true);  // Escape is the desktop's back key
  engine.RunFrames(1);
  EXPECT_TRUE(engine.input().BackKeyDown());
  EXPECT_EQ(KeyFromName("Escape"), Key::Escape);
  EXPECT_EQ(KeyName(Key::F12), "F12");
  // Unknown names give Key::None, so a caller can tell a bad name from a real key.
  EXPECT_EQ(KeyFromName("NoSuchKey"), Key::None);
}

TEST(Input, PadButtonsAreReadAsKeysAndBOrBackIsTheBackKey) {
  Engine engine;
  InjectedInput& in = *engine.injectedInput();
  // Taken once and read after many frames, which works because the engine keeps updating the same
  // Input object.
  const Input& input = engine.input();
  struct Case {
    PadButton button;
    bool back;
  } cases[] = {{PadButton::B, true}, {PadButton::Back, true}, {PadButton::A, false}, {PadButton::Start, false}};
  for (const Case& c : cases) {
    in.SetPadButton(c.button, true);
    engine.RunFrames(1);
    EXPECT_TRUE(input.GetPadButtonDown(c.button));
    EXPECT_EQ(input.BackKeyDown(), c.back) << static_cast<int>(c.button);
    // A second frame with the button still held: neither its own press nor the back key may
    // repeat.
    engine.RunFrames(1);
    EXPECT_TRUE(input.GetPadButton(c.button));
    EXPECT_FALSE(input.GetPadButtonDown(c.button));
    EXPECT_FALSE(input.BackKeyDown());
    // Let go at the end of each case, so the next button starts with none held.
    in.SetPadButton(c.button, false);
    engine.RunFrames(1);
    EXPECT_TRUE(input.GetPadButtonUp(c.button));
  }
  // Pressed and let go between two frames: down once all the same.
  in.SetPadButton(PadButton::X, true);
  in.SetPadButton(PadButton::X, false);
  engine.RunFrames(1);
  EXPECT_TRUE(input.GetPadButtonDown(PadButton::X));
  // The held state follows the last change, so it is up, while the press is remembered separately.
  EXPECT_FALSE(input.GetPadButton(PadButton::X));
}

// For each axis the value furthest from zero wins, with its sign; values are not added up. The
// left trigger counts as negative: a stick at 0.3 against a brake of 0.6 gives -0.6. In the last
// row the key's 1 beats both -0.5 and -0.6.
TEST(Input, PadSticksAndTriggersCountInTheDrivingAxesWhereFurthestPushed) {
  Engine engine;
  InjectedInput& in = *engine.injectedInput();
  struct Case {
    float keysH, keysV, stickX, stickY, gas, brake;
    float horizontal, vertical;
  } cases[] = {
      {0, 0, 0.5f, 0, 0, 0, 0.5f, 0},       // the stick steers
      {-1, 0, 0.5f, 0, 0, 0, -1, 0},        // the keys pushed further win
      {0, 0, 0, 0.3f, 0.8f, 0, 0, 0.8f},    // the right trigger drives on
      {0, 0, 0, 0.3f, 0, 0.6f, 0, -0.6f},   // the left one brakes
      {0, 1, 0, -0.5f, 0, 0.6f, 0, 1},
  };
  for (const Case& c : cases) {
    // Every row sets all six inputs, so nothing left from the row before can decide the result.
    in.SetAxis("Horizontal", c.keysH);
    in.SetAxis("Vertical", c.keysV);
    in.SetPadAxis(PadAxis::LeftX, c.stickX);
    in.SetPadAxis(PadAxis::LeftY, c.stickY);
    in.SetPadAxis(PadAxis::RightTrigger, c.gas);
    in.SetPadAxis(PadAxis::LeftTrigger, c.brake);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(engine.input().GetAxis("Vertical"), c.vertical);
  }
  EXPECT_EQ(PadButtonFromName("dpup"), PadButton::DpadUp);
  // An unknown button name gives PadButton::Count, which therefore has to be checked before it is
  // used as a button.
  EXPECT_EQ(PadButtonFromName("select"), PadButton::Count);
  EXPECT_EQ(PadAxisFromName("righttrigger"), PadAxis::RightTrigger);
}

// A script's "press" lets a key go after one frame; the next press comes before another frame.
TEST(Input, AKeyLetGoAndPressedAgainBetweenFramesIsANewPress) {
  Engine engine;
  InjectedInput& in = *engine.injectedInput();
  in.SetKey(Key::Down, true);
  engine.RunFrames(1);
  in.SetKey(Key::Down, false);
  // The key is down at the end of both frames, so comparing only those states would miss this
  // press; it has to be noted when SetKey is called.
  in.SetKey(Key::Down, true);
  engine.RunFrames(1);
  EXPECT_TRUE(engine.input().GetKeyDown(Key::Down));
}
