/*
 * Turns the SDL event queue and the accelerometers into one InputSnapshot per poll. Poll clears
 * the flags of the previous frame, drains the queue into state_, derives the axes from the held
 * keys and the tilt from the horizontal axis, then hands out a copy. state_ lives on between
 * polls, so held keys and the pointer position carry over until an event changes them. Pad events
 * pass through to the PadReader and leave the snapshot alone. Mouse and finger positions end in
 * the same picture mapping, so both arrive in one coordinate space.
 */
#include "platform/render/WindowInput.h"

#include <cmath>
#include <map>

#include <SDL.h>

#include "platform/core/Tilt.h"
#include "platform/render/PadReader.h"
#include "platform/render/SdlWindow.h"

namespace hw {

namespace {

// The offsets need Key to list A to Z, Digit1 to Digit9 and F1 to F12 in the same unbroken order
// as SDL: SDL_SCANCODE_C is 2 past A, so it becomes Key::A + 2. SDL places 0 after 9, which is why
// Digit0 has its own case. Keys without a match give None, which Poll does not record.
Key FromScancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return Key::None;
  }
}

class SdlInput final : public InputSource {
 public:
  explicit SdlInput(PadReader* pads) : pads_(pads) {
    // Fingers are pointers of their own: no mouse made up from the first finger, no finger made
    // up from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_SENSOR);
    state_.pointerPosition = Vec2(0.f);
#if defined(__ANDROID__)
    state_.lastDevice = InputDevice::Touch;  // until a keyboard or a pad is used
#endif
    // The phone's own accelerometer, where there is one.
    for (int i = 0; i < SDL_NumSensors() && !accel_; ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accel_ = SDL_SensorOpen(i);
    // Starts the clock here, so the first tilt step covers the time since construction and not
    // since SDL started.
    lastTicks_ = SDL_GetTicks64();
  }
  ~SdlInput() override {
    if (accel_) SDL_SensorClose(accel_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
  }

  InputSnapshot Poll() override {
    state_.ClearEdges();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: state_.quitRequested = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          bool down = e.type == SDL_KEYDOWN;
          if (down) state_.lastDevice = InputDevice::Keyboard;
          if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK && down) state_.backPressed = true;
          Key k = FromScancode(e.key.keysym.scancode);
          // The desktop's fullscreen keys belong to the window. Alt+Enter is kept from the game,
          // so it does not also press the button in focus.
          const bool altEnter = k == Key::Return && (e.key.keysym.mod & KMOD_ALT) != 0;
          if (down && !e.key.repeat && (k == Key::F11 || altEnter)) ToggleCurrentWindowFullscreen();
          if (altEnter) break;
          if (k != Key::None && !e.key.repeat) {
            // Auto-repeat is filtered out above, so holding a key gives one press edge. A press
            // and release within one poll set both edges and leave the key not held.
            state_.keys.set(static_cast<size_t>(k), down);
            (down ? state_.keysPressed : state_.keysReleased).set(static_cast<size_t>(k));
          }
          break;
        }
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID) state_.pointerPosition = ToPixels(e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            state_.pointerHeld = e.type == SDL_MOUSEBUTTONDOWN;
            if (state_.pointerHeld) state_.lastDevice = InputDevice::Keyboard;  // the mouse beside it
            (state_.pointerHeld ? state_.pointerPressed : state_.pointerReleased) = true;
            state_.pointerPosition = ToPixels(e.button.x, e.button.y);
          }
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
          if (e.type == SDL_FINGERDOWN) state_.lastDevice = InputDevice::Touch;
          UpdateTouch(e.tfinger, e.type);
          break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
          if (pads_) pads_->Handle(e);
          break;
        default: break;
      }
    }
    auto held = [&](Key k) { return state_.keys.test(static_cast<size_t>(k)) ? 1.f : 0.f; };
    // Opposite keys cancel: Right with A gives 0. Right with D gives 2, which the clamp below
    // brings back to 1.
    float h = held(Key::Right) + held(Key::D) - held(Key::Left) - held(Key::A);
    float v = held(Key::Up) + held(Key::W) - held(Key::Down) - held(Key::S);
    state_.axes["Horizontal"] = std::fmax(-1.f, std::fmin(1.f, h));
    state_.axes["Vertical"] = std::fmax(-1.f, std::fmin(1.f, v));
    // Needs this frame's Horizontal, so it comes after the axes.
    state_.acceleration = ReadTilt(state_.axes["Horizontal"]);
    // The copy comes before the ageing, so the caller still sees a finger lifted in this poll.
    InputSnapshot out = state_;
    AgeTouches(state_.touches);  // a lifted finger is reported for one frame
    return out;
  }

 private:
  // Window coordinates (origin top left, in points) to drawable pixels with the origin bottom left,
  // and on into the phone's picture where the window shows one.
  Vec2 ToPixels(float x, float y) const {
    SDL_Window* w = CurrentSdlWindow();
    // Without a window there is no size to scale or flip by, so the point passes through
    // unchanged.
    if (!w) return Vec2(x, y);
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    float sx = static_cast<float>(dw) / static_cast<float>(ww > 0 ? ww : 1);
    float sy = static_cast<float>(dh) / static_cast<float>(wh > 0 ? wh : 1);
    // For a window of 800x600 points with 1600x1200 pixels, (100, 50) scales to (200, 100) and
    // flips to (200, 1100) before the picture mapping.
    return CurrentPictureView().ToPicture(Vec2(x * sx, static_cast<float>(dh) - y * sy));
  }
  Vec2 ToPixels(int x, int y) const { return ToPixels(static_cast<float>(x), static_cast<float>(y)); }

  void UpdateTouch(const SDL_TouchFingerEvent& f, Uint32 type) {
    SDL_Window* w = CurrentSdlWindow();
    int dw = 1280, dh = 720;
    if (w) SDL_GL_GetDrawableSize(w, &dw, &dh);
    // SDL gives fingers as fractions of the window from the top left, not in points, so they scale
    // by the drawable size directly: y 0.25 at height 720 becomes 540.
    Vec2 pos = CurrentPictureView().ToPicture(Vec2(f.x * static_cast<float>(dw), (1.f - f.y) * static_cast<float>(dh)));
    Touch::Phase phase = type == SDL_FINGERDOWN ? Touch::Phase::Began
                         : type == SDL_FINGERUP ? Touch::Phase::Ended
                                                : Touch::Phase::Moved;
    RecordTouch(state_.touches, static_cast<int>(f.fingerId), pos, phase);
  }

  // The phone's accelerometer, else a pad's, else the virtual phone the steering keys and sticks roll.
  Vec3 ReadTilt(float steer) {
    // The clock moves on at every call, even when a real sensor answers, so the virtual phone gets
    // one frame's time and not a long jump when it takes over.
    Uint64 now = SDL_GetTicks64();
    float dt = static_cast<float>(now - lastTicks_) * 0.001f;
    lastTicks_ = now;
    float d[3];
    if (accel_ && SDL_SensorGetData(accel_, d, 3) == 0)
      return GameAcceleration(Vec3(d[0], d[1], d[2]), ScreenTurnNow());
    // A pad does not turn with the screen, so its reading is taken as Portrait whatever the
    // display's orientation.
    if (pads_ && pads_->ReadAccelerometer(d)) return GameAcceleration(Vec3(d[0], d[1], d[2]), ScreenTurn::Portrait);
    standIn_.Update(steer, dt);
    return standIn_.acceleration();
  }
  static ScreenTurn ScreenTurnNow() {
    switch (SDL_GetDisplayOrientation(0)) {
      case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return ScreenTurn::LandscapeLeftUp;
      case SDL_ORIENTATION_PORTRAIT: return ScreenTurn::Portrait;
      case SDL_ORIENTATION_PORTRAIT_FLIPPED: return ScreenTurn::PortraitUpsideDown;
      default: return ScreenTurn::LandscapeRightUp;  // the game runs in landscape
    }
  }

  InputSnapshot state_;
  // Not owned; may be null, so each use checks it first.
  PadReader* pads_;
  SDL_Sensor* accel_ = nullptr;
  TiltStandIn standIn_;
  Uint64 lastTicks_ = 0;
};

}  // namespace

std::unique_ptr<InputSource> CreateWindowInput(PadReader* pads) { return std::make_unique<SdlInput>(pads); }

}  // namespace hw
