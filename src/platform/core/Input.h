#pragma once
// The input snapshot of the current frame. A backend (SDL in the window, injection in headless
// runs) fills the next snapshot; "down" and "up" compare it with the previous one.
#include <array>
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

// A game controller's buttons and axes, in SDL's order. Names as SDL spells them: "a", "b", "x",
// "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
// "dpup", "dpdown", "dpleft", "dpright"; axes "leftx", "lefty", "rightx", "righty",
// "lefttrigger", "righttrigger". Unknown names give Count.
enum class PadButton : int {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
PadButton PadButtonFromName(std::string_view name);
PadAxis PadAxisFromName(std::string_view name);

inline constexpr size_t kPadButtonCount = static_cast<size_t>(PadButton::Count);
inline constexpr size_t kPadAxisCount = static_cast<size_t>(PadAxis::Count);

// Every game controller plugged in, read as one: a button is held when it is held on any pad, an
// axis is the one pushed furthest.
struct PadState {
  bool connected = false;
  bool hasRumble = false;  // one of the pads can rumble
  std::bitset<kPadButtonCount> buttons;
  // Edges since the last snapshot, so a press and release between two frames still count once.
  std::bitset<kPadButtonCount> pressed;
  std::bitset<kPadButtonCount> released;
  // Sticks -1..1 with right and up positive (past a small dead zone), triggers 0..1.
  std::array<float, kPadAxisCount> axes{};
};

// A pad button went down, or a stick or trigger is pushed well past its dead zone: the player is
// using the pad (a stick at rest drifts a little, which does not count).
bool PadPushed(const PadState& pad);

// Where the pads are read from (SDL's game controllers) and where the game's rumble goes.
class PadSource {
 public:
  virtual ~PadSource() = default;
  // This frame's pad state; the edges since the last call.
  virtual void Read(PadState& into) = 0;
  // Both motors at `strength` (0..1) for `seconds`, on every pad that can rumble; a new request
  // replaces the running one.
  virtual void Rumble(float strength, float seconds) = 0;
};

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

// What the player last pressed with: the keyboard (or the mouse beside it), a game controller, or a
// finger on the screen. The game names its controls after it.
enum class InputDevice { Keyboard, Pad, Touch };

struct InputSnapshot {
  std::bitset<static_cast<size_t>(Key::Count)> keys;
  InputDevice lastDevice = InputDevice::Keyboard;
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
  PadState pad;

  // Clears the edges once they have been reported.
  void ClearEdges() {
    backPressed = false;
    keysPressed.reset();
    keysReleased.reset();
    pointerPressed = pointerReleased = false;
    pad.pressed.reset();
    pad.released.reset();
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
  // A key held or let go, with its edge, so a release and a new press before the next frame still
  // make a press of their own.
  // Keys, the pointer, fingers and pad buttons count as the device they come from; axes and the
  // back key do not say which device moved them (UseDevice does).
  void SetKey(Key k, bool held) {
    const auto i = static_cast<size_t>(k);
    if (held) state.lastDevice = InputDevice::Keyboard;
    if (state.keys.test(i) == held) return;
    state.keys.set(i, held);
    (held ? state.keysPressed : state.keysReleased).set(i);
  }
  void SetAxis(const std::string& name, float v) { state.axes[name] = v; }
  void SetPointer(Vec2 pos, bool held) {
    state.pointerPosition = pos;
    if (held && !state.pointerHeld) state.lastDevice = InputDevice::Keyboard;
    state.pointerHeld = held;
  }
  void PressBack() { state.backPressed = true; }
  // A finger goes down, moves or lifts; a lifted finger is reported for one frame.
  void SetFinger(int id, Vec2 pos, Touch::Phase phase) {
    RecordTouch(state.touches, id, pos, phase);
    if (phase == Touch::Phase::Began) state.lastDevice = InputDevice::Touch;
  }
  // A pad button held or let go, with its edge, as a pad reader reports it.
  void SetPadButton(PadButton b, bool held) {
    const auto i = static_cast<size_t>(b);
    state.pad.connected = true;
    if (held) state.lastDevice = InputDevice::Pad;
    if (state.pad.buttons.test(i) == held) return;
    state.pad.buttons.set(i, held);
    (held ? state.pad.pressed : state.pad.released).set(i);
  }
  void SetPadAxis(PadAxis a, float v) {
    state.pad.connected = true;
    state.pad.axes[static_cast<size_t>(a)] = v;
    if (PadPushed(state.pad)) state.lastDevice = InputDevice::Pad;
  }
  void UseDevice(InputDevice d) { state.lastDevice = d; }
};

class Input {
 public:
  // The pads' part of the snapshot is merged in: the left stick and the triggers count in
  // "Horizontal" and "Vertical" (the one pushed furthest wins), B and Back are the back key.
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

  // The device's back key: Escape on the desktop, the back button on Android, B or Back on a pad.
  // True for one frame per press.
  bool BackKeyDown() const {
    return cur_.backPressed || GetKeyDown(Key::Escape) || GetPadButtonDown(PadButton::B) ||
           GetPadButtonDown(PadButton::Back);
  }

  // Game controllers, as keys are read: held, and down or up once per press.
  bool padConnected() const { return cur_.pad.connected; }
  bool GetPadButton(PadButton b) const { return cur_.pad.buttons.test(static_cast<size_t>(b)); }
  bool GetPadButtonDown(PadButton b) const {
    const auto i = static_cast<size_t>(b);
    return cur_.pad.pressed.test(i) || (cur_.pad.buttons.test(i) && !prev_.pad.buttons.test(i));
  }
  bool GetPadButtonUp(PadButton b) const {
    const auto i = static_cast<size_t>(b);
    return cur_.pad.released.test(i) || (!cur_.pad.buttons.test(i) && prev_.pad.buttons.test(i));
  }
  float GetPadAxis(PadAxis a) const { return cur_.pad.axes[static_cast<size_t>(a)]; }

  // Where the pads are read and the rumble goes (not owned; null: no pads but the injected ones).
  void SetPadSource(PadSource* pads) { pads_ = pads; }
  PadSource* padSource() const { return pads_; }
  // Shakes the pads that can (a crash, a hard hit): `strength` 0..1 for `seconds` of real time.
  // Nothing happens without a pad that rumbles.
  void Rumble(float strength, float seconds) {
    if (pads_ && cur_.pad.hasRumble) pads_->Rumble(strength, seconds);
  }
  bool quitRequested() const { return cur_.quitRequested; }
  // The device the player pressed with last (a phone starts with touch, a desktop with the keyboard).
  InputDevice lastDevice() const { return cur_.lastDevice; }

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
  PadSource* pads_ = nullptr;
};

}  // namespace hw
