// The desktop's window habits on a real window (under xvfb-run): F11 and Alt+Enter toggle
// fullscreen, and leaving it puts the window back where and as large as it was. Alt+Enter is the
// window's, not the game's: it presses no button.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "platform/core/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/WindowInput.h"

namespace hw {
namespace {

void PushKey(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(WindowHabits, F11AndAltEnterToggleFullscreenAndBack) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display; render_gl_tests_xvfb runs it";
  WindowOptions o;
  o.width = 640;
  o.height = 360;
  o.vsync = false;
  o.placed = true;
  o.x = 40;
  o.y = 30;
  std::string error;
  auto window = OpenWindowBackend(o, &error);
  ASSERT_TRUE(window) << error;
  auto source = CreateWindowInput();
  Input input;
  const WindowPlace start{.x = 40, .y = 30, .width = 640, .height = 360, .fullscreen = false};
  ASSERT_EQ(window->windowPlace(), start);

  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F11);
  PushKey(SDL_KEYUP, SDL_SCANCODE_F11);
  input.BeginFrame(source->Poll());
  auto full = window->windowPlace();
  ASSERT_TRUE(full);
  EXPECT_TRUE(full->fullscreen);
  EXPECT_EQ(full->width, 640) << "the window's own size is kept for afterwards";
  EXPECT_EQ(full->x, 40);

  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
  PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT);
  input.BeginFrame(source->Poll());
  EXPECT_EQ(window->windowPlace(), start) << "back where it was";
  EXPECT_FALSE(input.GetKeyDown(Key::Return)) << "Alt+Enter presses nothing in the game";

  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  input.BeginFrame(source->Poll());
  EXPECT_TRUE(input.GetKeyDown(Key::Return)) << "Enter alone is the game's";
  EXPECT_FALSE(window->windowPlace()->fullscreen);
}

}  // namespace
}  // namespace hw
