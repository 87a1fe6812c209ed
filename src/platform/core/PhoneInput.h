#pragma once
// A desktop run that plays as a phone: only fingers and the accelerometer reach the game. The
// mouse becomes one more finger (kMouseFinger), keys and pads count for nothing (the tilt stand-in
// the steering keys and the left stick roll has already been read into the accelerometer), and
// Escape (or a pad's B or Back) is the back key, as a phone's back button is. The engine passes every snapshot through it while phone
// input is on (Engine::SetPhoneInput).
#include "platform/core/Input.h"

namespace hw {

// The mouse's finger: apart from the desktop pointer (kMousePointer) and from real fingers (0 up).
inline constexpr int kMouseFinger = -2;

class PhoneInput {
 public:
  InputSnapshot Filter(InputSnapshot s);

 private:
  bool mouseDown_ = false;      // the mouse's finger is on the screen
  bool liftPending_ = false;    // a click that went down and up within a frame lifts next frame
  bool escapeHeld_ = false;
  Vec2 lastPosition_{0.f};
};

}  // namespace hw
