#pragma once
// The input snapshot of the current frame. A backend (SDL in the window, injection in headless
// runs) fills the next snapshot; "down" and "up" compare it with the previous one.
#include <bitset>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace hw {

enum class Key : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Return, Escape, Backspace, Tab,
  Up, Down, Left, Right,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// "A".."Z", "0".."9", "Space", "Return", "Escape", "Up", "Left", "F1", ...; Key::None when unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

struct Touch {
  int id = 0;
  Vec2 position{0.f};
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// The mouse's id among the pointers; fingers have ids of their own (0 and up).
inline constexpr int kMousePointer = -1;

// After a frame has read the fingers: lifted ones are gone, the rest stand still until they move.
void AgeTouches(std::vector<Touch>& touches);
// A finger going down, moving or lifting at `position`: what every touch backend records.
void RecordTouch(std::vector<Touch>& touches, int id, Vec2 position, Touch::Phase phase);

struct InputSnapshot {
  std::bitset<static_cast<size_t>(Key::Count)> keys;
  bool pointerHeld = false;
  Vec2 pointerPosition{0.f};  // window pixels, origin at the bottom left
  std::vector<Touch> touches;
  std::map<std::string, float, std::less<>> axes;  // "Horizontal", "Vertical", "Mouse X", ...
  Vec3 acceleration{0.f, -1.f, 0.f};                // in g, screen axes, held upright (see Tilt.h)
  bool backPressed = false;                         // the platform back key, this frame only
  bool quitRequested = false;                       // the window was closed
  // Every edge since the last snapshot, so a press and its release that both land between two
  // frames (a quick tap, a touchpad click, a synthetic click) still count once: the key or the
  // pointer is "down" this frame although it is no longer held.
  std::bitset<static_cast<size_t>(Key::Count)> keysPressed;   // went down since the last snapshot
  std::bitset<static_cast<size_t>(Key::Count)> keysReleased;  // went up since the last snapshot
  bool pointerPressed = false;
  bool pointerReleased = false;

  // Clears the edges once they have been reported.
  void ClearEdges() {
    backPressed = false;
    keysPressed.reset();
    keysReleased.reset();
    pointerPressed = pointerReleased = false;
  }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual InputSnapshot Poll() = 0;
};

// Headless input: tests and the automation driver set the state; it persists until changed,
// except the back key and the edges, which last the one frame they are set for.
class InjectedInput final : public InputSource {
 public:
  InputSnapshot state;
  InputSnapshot Poll() override {
    InputSnapshot s = state;
    state.ClearEdges();
    AgeTouches(state.touches);
    return s;
  }
  void SetKey(Key k, bool held) { state.keys.set(static_cast<size_t>(k), held); }
  void SetAxis(const std::string& name, float v) { state.axes[name] = v; }
  void SetPointer(Vec2 pos, bool held) {
    state.pointerPosition = pos;
    state.pointerHeld = held;
  }
  void PressBack() { state.backPressed = true; }
  // A finger goes down, moves or lifts; a lifted finger is reported for one frame.
  void SetFinger(int id, Vec2 pos, Touch::Phase phase) { RecordTouch(state.touches, id, pos, phase); }
};

class Input {
 public:
  void BeginFrame(InputSnapshot next);

  // Down and up count the edges of the frame as well as the change of state, so a key tapped
  // within one frame is down (and up) once in it.
  bool GetKey(Key k) const { return cur_.keys.test(static_cast<size_t>(k)); }
  bool GetKeyDown(Key k) const {
    const auto i = static_cast<size_t>(k);
    return cur_.keysPressed.test(i) || (cur_.keys.test(i) && !prev_.keys.test(i));
  }
  bool GetKeyUp(Key k) const {
    const auto i = static_cast<size_t>(k);
    return cur_.keysReleased.test(i) || (!cur_.keys.test(i) && prev_.keys.test(i));
  }

  // Button 0 is the primary pointer: the left mouse button while it is held, otherwise the first
  // finger on the screen.
  bool GetMouseButton(int button) const { return button == 0 && primary_.held; }
  // A click that went down (or up) between two frames counts too, as keys do.
  bool GetMouseButtonDown(int button) const {
    return button == 0 && ((primary_.held && !prevPrimary_.held) || cur_.pointerPressed);
  }
  bool GetMouseButtonUp(int button) const {
    return button == 0 && ((!primary_.held && prevPrimary_.held) || cur_.pointerReleased);
  }
  Vec2 mousePosition() const { return primary_.position; }
  Vec2 mouseDelta() const { return primary_.position - prevPrimary_.position; }

  // Every pointer this frame: each finger, and the mouse (id kMousePointer) while its button is
  // held and on the frame it comes up. A control follows the pointer that pressed it by its id.
  const std::vector<Touch>& pointers() const { return pointers_; }
  // The pointer with this id this frame, or null once it has gone.
  const Touch* FindPointer(int id) const;

  // Named axes as the backend reports them; an unknown axis reads 0. "Mouse X" falls back to the
  // pointer's horizontal movement this frame when the backend does not report it.
  float GetAxis(std::string_view name) const;

  const std::vector<Touch>& touches() const { return cur_.touches; }
  int touchCount() const { return static_cast<int>(cur_.touches.size()); }
  Vec3 acceleration() const { return cur_.acceleration; }

  // The device's back key: Escape on the desktop, the back button on Android. True for one frame per press.
  bool BackKeyDown() const { return cur_.backPressed || GetKeyDown(Key::Escape); }
  bool quitRequested() const { return cur_.quitRequested; }

  const InputSnapshot& current() const { return cur_; }

 private:
  struct Primary {
    bool held = false;
    Vec2 position{0.f};
  };
  InputSnapshot prev_;
  InputSnapshot cur_;
  Primary primary_, prevPrimary_;
  std::vector<Touch> pointers_;
};

}  // namespace hw
