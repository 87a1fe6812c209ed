#pragma once
// Private to the render folder: the window the window backend opened, for the SDL input source.
#include "platform/core/Math.h"

struct SDL_Window;
namespace hw {
SDL_Window* CurrentSdlWindow();
// Fullscreen on, or back to the window where it was (F11, Alt+Enter); nothing without a window.
void ToggleCurrentWindowFullscreen();

// Where the window shows a picture of its own size (a phone's, scaled to fit), in the window's
// drawable pixels with the origin at the bottom left; `shown` is false while the game draws
// straight into the window.
struct PictureView {
  bool shown = false;
  Vec2 origin{0.f};
  Vec2 size{0.f};
  Vec2 picture{0.f};
  // A drawable pixel (origin bottom left) as a pixel of the picture.
  Vec2 ToPicture(Vec2 p) const { return shown && size.x > 0 && size.y > 0 ? (p - origin) * picture / size : p; }
};
const PictureView& CurrentPictureView();
}
