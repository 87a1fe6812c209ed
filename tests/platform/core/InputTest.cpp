// The per-frame input snapshot: edges, the back key, axes.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace hw;

TEST(Input, KeyAndPointerEdgesLastOneFrame) {
  Engine engine;
  InjectedInput& in = *engine.injectedInput();
  in.SetKey(Key::Space, true);
  // Injected state stays as set until changed; the engine takes it up when a frame runs, so
  // nothing is checked before RunFrames.
  in.SetPointer({10, 20}, true);
  engine.RunFrames(1);
  EXPECT_TRUE(engine.input().GetKeyDown(Key::Space));
  EXPECT_TRUE(engine.input().GetKey(Key::Space));
  EXPECT_TRUE(engine.input().GetMouseButtonDown(0));
  EXPECT_EQ(engine.input().mousePosition(), Vec2(10, 20));
  // No new input arrives, so the key still reads as held while its down edge is gone.
  engine.RunFrames(1);
  EXPECT_FALSE(engine.input().GetKeyDown(Key::Space));
  EXPECT_TRUE(engine.input().GetKey(Key::Space));
  EXPECT_FALSE(engine.input().GetMouseButtonDown(0));
  in.SetKey(Key::Space, false);
  in.SetPointer({30, 20}, false);
  engine.RunFrames(1);
  EXPECT_TRUE(engine.input().GetKeyUp(Key::Space));
  EXPECT_TRUE(engine.input().GetMouseButtonUp(0));
  // The pointer went from x = 10 to x = 30 between frames, hence 20.
  EXPECT_FLOAT_EQ(engine.input().mouseDelta().x, 20.f);
}

TEST(Input, BackKeyIsOnePressAndAxesDefaultToZero) {
  Engine engine;
  InjectedInput& in = *engine.injectedInput();
  // Unlike SetKey, this needs no release: the next frame already reads it as up.
  in.PressBack();
  in.SetAxis("Horizontal", -0.5f);
  engine.RunFrames(1);
  EXPECT_TRUE(engine.input().BackKeyDown());
  EXPECT_FLOAT_EQ(engine.input().GetAxis("Horizontal"), -0.5f);
  // This axis was never set, and reading it gives 0 rather than an error.
  EXPECT_FLOAT_EQ(engine.input().GetAxis("Vertical"), 0.f);
  engine.RunFrames(1);
  EXPECT_FALSE(engine.input().BackKeyDown());
  in.SetKey(Key::Escape, true);  // Escape is the desktop's back key
  engine.RunFrames(1);
  EXPECT_TRUE(engine.input().BackKeyDown());
  EXPECT_EQ(KeyFromName("Escape"), Key::Escape);
  EXPECT_EQ(KeyName(Key::F12), "F12");
  // An unknown name maps to Key::None, so callers can test for it.
  EXPECT_EQ(KeyFromName("NoSuchKey"), Key::None);
}
