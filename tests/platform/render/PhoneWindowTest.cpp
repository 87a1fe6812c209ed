// Phone mode on the desktop, in a real window (under xvfb-run): the game draws a phone's picture,
// the window shows it scaled to fit, and a finger lands on the picture where it shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/render/Bitmap.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/WindowInput.h"

namespace hw {
namespace {

// Phone mode on the desktop: the game draws a 2340x1080 picture, the window shows it scaled to fit,
// and a finger on the window lands where it shows on the picture.
TEST(Screenshot, APhonesPictureIsShownScaledAndFingersLandOnItsPixels) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a window; render_phone_window_xvfb runs it under xvfb-run";
  WindowOptions o;
  o.vsync = false;
  o.pictureWidth = 2340;
  o.pictureHeight = 1080;
  std::string error;
  auto backend = OpenWindowBackend(o, &error);
  ASSERT_NE(backend, nullptr) << error;
  auto input = CreateWindowInput();
  EXPECT_EQ(backend->screenSize(), Vec2(2340, 1080));
  EXPECT_EQ(backend->dotsPerInch(), 0.f) << "a phone's density, not the monitor's";
  RenderFrame frame;
  FrameStats stats;
  Bitmap picture;
  backend->Draw(frame, stats, &picture);
  EXPECT_EQ(picture.width, 2340);
  EXPECT_EQ(picture.height, 1080);
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  EXPECT_LE(w, desktop.w);
  EXPECT_NEAR(static_cast<float>(w) / h, 2340.f / 1080.f, 0.01f) << "the window takes the picture's shape";
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // A finger a quarter of the way across and a quarter of the way down the window (the desktop's
  // own pointer may move meanwhile; a finger is ours alone).
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 3;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  e.tfinger.pressure = 1.f;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  InputSnapshot s = input->Poll();
  ASSERT_EQ(s.touches.size(), 1u);
  EXPECT_NEAR(s.touches[0].position.x, 2340.f / 4, 2340.f / w + 1.f);
  EXPECT_NEAR(s.touches[0].position.y, 1080.f * 3 / 4, 1080.f / h + 1.f);
}

}  // namespace
}  // namespace hw
