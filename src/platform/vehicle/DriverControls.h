#pragma once
// What the driver asks for this step, gathered from the keyboard, a gamepad, the accelerometer and
// the on-screen controls. The on-screen controls (pedals, left/right buttons, a steering wheel to
// drag) are drawn by the UI, which writes their state here.
#include "platform/core/Math.h"

namespace hw {

class Input;

enum class SteeringScheme { Buttons, Tilt, Wheel };

struct OnScreenControls {
  bool gas = false;
  bool brake = false;  // brakes, and reverses once stopped
  bool left = false;
  bool right = false;
  float wheel = 0.f;  // -1 (full left) .. 1 (full right), while the wheel is dragged
};

struct DriverRequest {
  float gas = 0.f;     // 0..1
  float back = 0.f;    // 0..1: brake while rolling forward, reverse once stopped
  bool handbrake = false;  // the brake key: brakes, or holds the car for a burnout with gas
  float steer = 0.f;   // -1..1
  // What the touch scheme itself read before it was added in: the sideways tilt in g, the wheel's
  // position, or right minus left. Kept for the run recordings; the drive reads `steer`.
  float scheme = 0.f;
};

// Sees the request each physics step, after a code driver's steering is put in, and may replace
// it: the run recorder keeps it, a replay puts the recorded one in its place.
class DriverFeed {
 public:
  virtual ~DriverFeed() = default;
  virtual void OnDriverRequest(DriverRequest& request) = 0;
};

// Keyboard (arrows or WASD, space to brake) and gamepad axes ("Vertical", "Horizontal", X to
// brake) always count; the touch scheme adds its own steering: tilt (accelerometer x), the wheel, or the buttons.
DriverRequest ReadDriver(const Input& input, const OnScreenControls& screen, SteeringScheme scheme,
                         float tiltSensitivity);

}  // namespace hw
