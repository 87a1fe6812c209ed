// The SDL window with its OpenGL 3.3 core or OpenGL ES 3.0 context, and the offscreen EGL picture.
// Both can lose their context on purpose (RecreateContext) and draw the same frame in a new one.
#include <epoxy/gl.h>
#include <epoxy/egl.h>

#include <algorithm>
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
// Where a phone-sized picture is shown in the window (drawable pixels, origin bottom left), or
// empty when the game draws straight into the window.
PictureView gView;

// A picture of the context's own: a framebuffer with a colour and a depth buffer. It belongs to its
// context and is made again with it.
struct Picture {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;

  bool Make(int w, int h, std::string* error) {
    width = w;
    height = h;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    StoreColorDepthTarget(fbo, color, depth, w, h);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      if (error) *error = "offscreen framebuffer incomplete";
      return false;
    }
    return true;
  }
  // Deletes the GL objects (the context must be current).
  void Delete() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    Forget();
  }
  // The context that held them is gone, and they with it.
  void Forget() { fbo = color = depth = 0; }
};

const char* ContextName(bool gles) { return gles ? "OpenGL ES 3.0 context" : "OpenGL 3.3 core context"; }

class WindowBackend final : public RenderBackend {
 public:
  ~WindowBackend() override {
    if (context_) picture_.Delete();
    gView = {};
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
    pictureWidth_ = o.pictureWidth;
    pictureHeight_ = o.pictureHeight;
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
    SDL_DisplayMode desktop;
    if (hasPicture() && !o.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      // A phone's picture in a window of nine tenths of the desktop, the picture's shape.
      const double fit = std::min(0.9 * desktop.w / pictureWidth_, 0.9 * desktop.h / pictureHeight_);
      w = std::max(16, static_cast<int>(pictureWidth_ * fit));
      h = std::max(16, static_cast<int>(pictureHeight_ * fit));
    }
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
    if (hasPicture()) return Vec2(static_cast<float>(pictureWidth_), static_cast<float>(pictureHeight_));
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
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (!IsFullscreen()) NoteWindowedPlace();  // the player may have moved or resized it
    if (w != lastWidth_ || h != lastHeight_) {
      // A resized (or newly fullscreen) window: have the driver look at its drawable again.
      SDL_GL_MakeCurrent(window_, context_);
      lastWidth_ = w;
      lastHeight_ = h;
    }
    if (!hasPicture()) {
      device_->DrawFrame(frame, 0, w, h, stats);
      if (capture) device_->ReadPixels(0, w, h, *capture);
    } else {
      device_->DrawFrame(frame, picture_.fbo, picture_.width, picture_.height, stats);
      if (capture) device_->ReadPixels(picture_.fbo, picture_.width, picture_.height, *capture);
      ShowPicture(w, h);
    }
    SDL_GL_SwapWindow(window_);
  }
  std::string description() const override { return gles_ ? "window (OpenGL ES)" : "window"; }
  double MeasureDrawMs(const RenderFrame& frame) override {
    if (!device_) return -1.0;
    Vec2 s = screenSize();  // a phone's picture, where the window shows one
    return device_->TimeFrame(frame, picture_.fbo, static_cast<int>(s.x), static_cast<int>(s.y));
  }
  float dotsPerInch() const override {
    // A phone's picture is not the desktop's display: its density is a phone's, not the monitor's.
    if (hasPicture()) return 0.f;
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
    picture_.Forget();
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
    picture_.Forget();
    device_ = std::make_unique<GlDevice>();
    std::string error;
    if (!device_->Init(gles_, &error) || (hasPicture() && !picture_.Make(pictureWidth_, pictureHeight_, &error))) {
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
    if (!device_->Init(gles_, error)) return false;
    return !hasPicture() || picture_.Make(pictureWidth_, pictureHeight_, error);
  }

  bool hasPicture() const { return pictureWidth_ > 0 && pictureHeight_ > 0; }

  // The phone's picture scaled to fit the window, centred, with black bars where the shapes differ.
  void ShowPicture(int w, int h) {
    const float fit = std::min(static_cast<float>(w) / picture_.width, static_cast<float>(h) / picture_.height);
    const int vw = static_cast<int>(picture_.width * fit), vh = static_cast<int>(picture_.height * fit);
    gView = {true, Vec2((w - vw) / 2, (h - vh) / 2), Vec2(vw, vh), Vec2(picture_.width, picture_.height)};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const int x0 = (w - vw) / 2, y0 = (h - vh) / 2;
    glBlitFramebuffer(0, 0, picture_.width, picture_.height, x0, y0, x0 + vw, y0 + vh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GlDevice> device_;
  bool gles_ = false, vsync_ = true;
  int lastWidth_ = 0, lastHeight_ = 0;
  WindowPlace windowed_;  // where the window is, or was before it went fullscreen
  int pictureWidth_ = 0, pictureHeight_ = 0;
  Picture picture_;
};

class OffscreenBackend final : public RenderBackend {
 public:
  ~OffscreenBackend() override {
    if (display_ != EGL_NO_DISPLAY) {
      if (context_ != EGL_NO_CONTEXT) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        device_.reset();
        picture_.Delete();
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
    device_->DrawFrame(frame, picture_.fbo, width_, height_, stats);
    if (capture) device_->ReadPixels(picture_.fbo, width_, height_, *capture);
    glFinish();
  }
  std::string description() const override { return gles_ ? "offscreen (OpenGL ES)" : "offscreen"; }
  double MeasureDrawMs(const RenderFrame& frame) override {
    if (!device_) return -1.0;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    return device_->TimeFrame(frame, picture_.fbo, width_, height_);
  }

  bool RecreateContext(std::string* error) override {
    device_->Abandon();
    device_.reset();
    picture_.Forget();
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
    if (!picture_.Make(width_, height_, error)) return false;
    device_ = std::make_unique<GlDevice>();
    return device_->Init(gles_, error);
  }

  int width_ = 0, height_ = 0;
  bool gles_ = false;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  Picture picture_;
  std::unique_ptr<GlDevice> device_;
};

}  // namespace

SDL_Window* CurrentSdlWindow() { return gWindow; }
const PictureView& CurrentPictureView() { return gView; }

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
