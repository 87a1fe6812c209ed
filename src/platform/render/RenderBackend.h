#pragma once
// Where a frame goes: an OpenGL window, an offscreen GL picture, or nowhere (the null backend of
// headless runs). Components and the renderer behave the same whichever one is plugged in.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Bitmap.h"
#include "platform/render/RenderFrame.h"

namespace hw {

// Where a window sits on the desktop, in screen coordinates: its place and size when not
// fullscreen (kept while it is), and whether it fills the screen now.
struct WindowPlace {
  int x = 0, y = 0;
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool operator==(const WindowPlace&) const = default;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Pixels of the picture drawn into.
  virtual Vec2 screenSize() const = 0;
  // False for the null backend: nothing is drawn, so texts need not be rasterised.
  virtual bool drawsPixels() const = 0;
  // False only where no frame is ever seen (the null backend): effects need not be made at all.
  virtual bool drawsAnyFrame() const { return drawsPixels(); }
  // Draws and presents a frame; when `capture` is given, fills it with the frame's pixels (rows
  // from the top down) before presenting.
  virtual void Draw(const RenderFrame& frame, FrameStats& stats, Bitmap* capture) = 0;
  virtual std::string description() const = 0;
  // Draws `frame` without presenting it, waits until the GPU has finished and gives the time
  // taken in milliseconds; negative for a backend that draws no pixels.
  virtual double MeasureDrawMs(const RenderFrame& frame) { return -1.0; }
  // The density of the display the picture is shown on, in dots per inch; 0 when not known.
  virtual float dotsPerInch() const { return 0.f; }
  // Destroys the GL context, and with it every GPU object, then makes a new one, as a phone does
  // to an app that goes to the background and comes back. The next frame rebuilds what it draws
  // (meshes, textures, the text atlas, render targets) from what the CPU side keeps. False, with
  // `error`, when no new context can be made; true at once for a backend without a context.
  virtual bool RecreateContext(std::string* error) { return true; }
  // The window's place now; none for a backend without a window.
  virtual std::optional<WindowPlace> windowPlace() const { return std::nullopt; }
};

// Draws nothing; counts what a GL backend would draw, one call per mesh and texture group.
class NullRenderBackend final : public RenderBackend {
 public:
  explicit NullRenderBackend(Vec2 size = {1280.f, 720.f}) : size_(size) {}
  void SetScreenSize(Vec2 size) { size_ = size; }
  Vec2 screenSize() const override { return size_; }
  bool drawsPixels() const override { return false; }
  void Draw(const RenderFrame& frame, FrameStats& stats, Bitmap* capture) override;
  std::string description() const override { return "null"; }

 private:
  Vec2 size_;
};

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool gles = false;  // an OpenGL ES 3.0 context, as on a phone, instead of OpenGL 3.3 core
  // A picture of this size to draw into, shown scaled to fit the window (a phone's, on the
  // desktop), the window then made the picture's shape at nine tenths of the desktop; 0: the game
  // draws into the window itself.
  int pictureWidth = 0, pictureHeight = 0;
  std::string title = "Haulway";
  // Where the window's top left corner goes, in screen coordinates (where it last was); unset, or
  // a place that would leave the window off every display, opens it centred.
  bool placed = false;
  int x = 0, y = 0;
};

// An SDL window with an OpenGL 3.3 core or OpenGL ES 3.0 context. Null with `error` when no window
// can be made.
std::unique_ptr<RenderBackend> OpenWindowBackend(const WindowOptions& options, std::string* error);
// An OpenGL (or, with `gles`, OpenGL ES 3.0) picture with no window (EGL, surfaceless Mesa), for
// headless screenshots.
std::unique_ptr<RenderBackend> OpenOffscreenBackend(int width, int height, std::string* error, bool gles = false);

}  // namespace hw
