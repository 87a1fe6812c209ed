// The SDL window with its OpenGL 3.3 core or OpenGL ES 3.0 context, and the offscreen EGL picture.
// Both can lose their context on purpose (RecreateContext) and draw the same frame in a new one.
#include <epoxy/gl.h>
#include <epoxy/egl.h>

#include <string_view>
#include <vector>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/GlDevice.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/WindowPlacement.h"

namespace hw {

namespace {

SDL_Window* gWindow = nullptr;
class WindowBackend;
WindowBackend* gBackend = nullptr;  // the backend of gWindow

const char* ContextName(bool gles) { return gles ? "OpenGL ES 3.0 context" : "OpenGL 3.3 core context"; }

class WindowBackend final : public RenderBackend {
 public:
  ~WindowBackend() override {
    device_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    gWindow = nullptr;
    if (gBackend == this) gBackend = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(const WindowOptions& o, std::string* error) {
#if defined(__ANDROID__)
    gles_ = true;  // a phone has no desktop OpenGL
#else
    gles_ = o.gles;
#endif
    vsync_ = o.vsync;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (error) *error = std::string("SDL video: ") + SDL_GetError();
      return false;
    }
    // Without a display SDL may fall back to a driver that draws nowhere: a window there would
    // run the game unseen.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
      if (error) *error = std::string("SDL has only its ") + driver + " video driver";
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    // Asked before the window is made: on X11 the window's visual depends on them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles_ ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int w = o.width, h = o.height;
    if (o.fullscreen) {
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
      // Made at the desktop's size from the start: without a window manager (Xvfb) the window
      // would otherwise keep its first size while SDL reports the desktop's.
      SDL_DisplayMode mode;
      if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        w = mode.w;
        h = mode.h;
      }
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (o.placed && IsOnSomeDisplay({o.x, o.y, o.width, o.height}, Displays())) {
      x = o.x;
      y = o.y;
    }
    window_ = SDL_CreateWindow(o.title.c_str(), x, y, w, h, flags);
    if (!window_) {
      if (error) *error = std::string("SDL window: ") + SDL_GetError();
      return false;
    }
    windowed_ = {x, y, o.width, o.height, false};
    if (!o.fullscreen) {
      NoteWindowedPlace();
    } else if (x == SDL_WINDOWPOS_CENTERED) {
      // Opened fullscreen: where the window goes when the player leaves fullscreen.
      SDL_Rect d{0, 0, o.width, o.height};
      SDL_GetDisplayBounds(0, &d);
      windowed_.x = d.x + (d.w - o.width) / 2;
      windowed_.y = d.y + (d.h - o.height) / 2;
    }
    if (!MakeContext(error)) return false;
    gWindow = window_;
    gBackend = this;
    return true;
  }

  std::optional<WindowPlace> windowPlace() const override {
    WindowPlace p = windowed_;
    p.fullscreen = IsFullscreen();
    return p;
  }

  // F11 and Alt+Enter: fullscreen on the desktop's display, or back to the window as it was.
  void ToggleFullscreen() {
    if (IsFullscreen()) {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    } else {
      NoteWindowedPlace();
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  }

  Vec2 screenSize() const override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return Vec2(static_cast<float>(w), static_cast<float>(h));
  }
  bool drawsPixels() const override { return true; }
  void Draw(const RenderFrame& frame, FrameStats& stats, Bitmap* capture) override {
    // On Android, SDL makes a new context by itself when the app comes back to the foreground and
    // its old one was lost (it then posts SDL_RENDER_DEVICE_RESET): draw on in that one.
    if (SDL_GLContext current = SDL_GL_GetCurrentContext(); current && current != context_) AdoptContext(current);
    if (!device_) return;  // the context was lost and could not be made again
    Vec2 s = screenSize();
    int w = static_cast<int>(s.x), h = static_cast<int>(s.y);
    if (!IsFullscreen()) NoteWindowedPlace();  // the player may have moved or resized it
    if (w != lastWidth_ || h != lastHeight_) {
      // A resized (or newly fullscreen) window: have the driver look at its drawable again.
      SDL_GL_MakeCurrent(window_, context_);
      lastWidth_ = w;
      lastHeight_ = h;
    }
    device_->DrawFrame(frame, 0, w, h, stats);
    if (capture) device_->ReadPixels(0, w, h, *capture);
    SDL_GL_SwapWindow(window_);
  }
  std::string description() const override { return gles_ ? "window (OpenGL ES)" : "window"; }
  double MeasureDrawMs(const RenderFrame& frame) override {
    if (!device_) return -1.0;
    Vec2 s = screenSize();
    return device_->TimeFrame(frame, 0, static_cast<int>(s.x), static_cast<int>(s.y));
  }
  float dotsPerInch() const override {
    float diagonal = 0.f;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.f)) return 0.f;
    // SDL counts the window's points; the picture may have more pixels than points (high density).
    int points = 0, pixels = 0, h = 0;
    SDL_GetWindowSize(window_, &points, &h);
    SDL_GL_GetDrawableSize(window_, &pixels, &h);
    return points > 0 && pixels > 0 ? diagonal * static_cast<float>(pixels) / static_cast<float>(points) : diagonal;
  }

  bool RecreateContext(std::string* error) override {
    device_->Abandon();
    device_.reset();
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    lastWidth_ = lastHeight_ = 0;
    return MakeContext(error);
  }

 private:
  bool IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }
  void NoteWindowedPlace() {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
  }
  static std::vector<ScreenRect> Displays() {
    std::vector<ScreenRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect r;
      if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
  }

  // The old context is gone with every object in it; the new one gets a device of its own.
  void AdoptContext(SDL_GLContext current) {
    if (device_) device_->Abandon();
    context_ = current;
    lastWidth_ = lastHeight_ = 0;
    device_ = std::make_unique<GlDevice>();
    std::string error;
    if (!device_->Init(gles_, &error)) {
      Debug::LogError("the new GL context cannot draw: " + error);
      device_.reset();
    }
  }

  bool MakeContext(std::string* error) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      if (error) *error = std::string(ContextName(gles_)) + ": " + SDL_GetError();
      return false;
    }
    // Vsync may be refused (Xvfb): the game runs either way.
    if (vsync_ && SDL_GL_SetSwapInterval(1) != 0) SDL_ClearError();
    device_ = std::make_unique<GlDevice>();
    return device_->Init(gles_, error);
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GlDevice> device_;
  bool gles_ = false, vsync_ = true;
  int lastWidth_ = 0, lastHeight_ = 0;
  WindowPlace windowed_;  // where the window is, or was before it went fullscreen

};

class OffscreenBackend final : public RenderBackend {
 public:
  ~OffscreenBackend() override {
    if (display_ != EGL_NO_DISPLAY) {
      if (context_ != EGL_NO_CONTEXT) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        device_.reset();
        DeleteFramebuffer();
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
      }
      eglTerminate(display_);
    }
  }

  bool Open(int w, int h, bool gles, std::string* error) {
    width_ = w;
    height_ = h;
    gles_ = gles;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
      if (error) *error = "EGL: no eglGetPlatformDisplayEXT";
      return false;
    }
    display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
      display_ = EGL_NO_DISPLAY;
      if (error) *error = "EGL: no surfaceless display";
      return false;
    }
    if (!eglBindAPI(gles_ ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
      if (error) *error = gles_ ? "EGL: no OpenGL ES" : "EGL: no desktop OpenGL";
      return false;
    }
    return MakeContext(error);
  }

  Vec2 screenSize() const override { return Vec2(static_cast<float>(width_), static_cast<float>(height_)); }
  bool drawsPixels() const override { return true; }
  void Draw(const RenderFrame& frame, FrameStats& stats, Bitmap* capture) override {
    if (!device_) return;  // the context was lost and could not be made again
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    device_->DrawFrame(frame, fbo_, width_, height_, stats);
    if (capture) device_->ReadPixels(fbo_, width_, height_, *capture);
    glFinish();
  }
  std::string description() const override { return gles_ ? "offscreen (OpenGL ES)" : "offscreen"; }
  double MeasureDrawMs(const RenderFrame& frame) override {
    if (!device_) return -1.0;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    return device_->TimeFrame(frame, fbo_, width_, height_);
  }

  bool RecreateContext(std::string* error) override {
    device_->Abandon();
    device_.reset();
    fbo_ = color_ = depth_ = 0;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    context_ = EGL_NO_CONTEXT;
    return MakeContext(error);
  }

 private:
  bool MakeContext(std::string* error) {
    // Surfaceless displays offer pbuffer configs at most; with none, a context without a config.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                    gles_ ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint n = 0;
    if (!eglChooseConfig(display_, configAttribs, &config, 1, &n) || n < 1) config = nullptr;
    const EGLint desktopAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, gles_ ? esAttribs : desktopAttribs);
    if (context_ == EGL_NO_CONTEXT || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
      if (error) *error = std::string("EGL: cannot make an ") + ContextName(gles_) + " current";
      return false;
    }
    // The picture drawn into is a framebuffer of this context: it is made again with it.
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    StoreColorDepthTarget(fbo_, color_, depth_, width_, height_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      if (error) *error = "offscreen framebuffer incomplete";
      return false;
    }
    device_ = std::make_unique<GlDevice>();
    return device_->Init(gles_, error);
  }

  void DeleteFramebuffer() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
  }

  int width_ = 0, height_ = 0;
  bool gles_ = false;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  std::unique_ptr<GlDevice> device_;
};

}  // namespace

SDL_Window* CurrentSdlWindow() { return gWindow; }

void ToggleCurrentWindowFullscreen() {
  if (gBackend) gBackend->ToggleFullscreen();
}

std::unique_ptr<RenderBackend> OpenWindowBackend(const WindowOptions& options, std::string* error) {
  auto b = std::make_unique<WindowBackend>();
  if (!b->Open(options, error)) return nullptr;
  return b;
}

std::unique_ptr<RenderBackend> OpenOffscreenBackend(int width, int height, std::string* error, bool gles) {
  auto b = std::make_unique<OffscreenBackend>();
  if (!b->Open(width, height, gles, error)) return nullptr;
  return b;
}

}  // namespace hw
