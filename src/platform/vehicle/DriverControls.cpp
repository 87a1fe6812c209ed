/*
 * Folds keys, gamepad axes, on-screen controls and tilt into one request. Sources are summed and
 * then clamped, so two pushing the same way give no more than full.
 */
#include "platform/vehicle/DriverControls.h"

#include <algorithm>

#include "platform/core/Input.h"

namespace hw {

DriverRequest ReadDriver(const Input& input, const OnScreenControls& screen, SteeringScheme scheme,
                         float tiltSensitivity) {
  float vertical = input.GetAxis("Vertical");
  float horizontal = input.GetAxis("Horizontal");
  if (input.GetKey(Key::Up) || input.GetKey(Key::W)) vertical += 1.f;
  if (input.GetKey(Key::Down) || input.GetKey(Key::S)) vertical -= 1.f;
  if (input.GetKey(Key::Right) || input.GetKey(Key::D)) horizontal += 1.f;
  if (input.GetKey(Key::Left) || input.GetKey(Key::A)) horizontal -= 1.f;
  vertical = std::clamp(vertical, -1.f, 1.f);

  DriverRequest r;
  // One signed axis feeds both pedals: at -0.4 gas is 0 and back is 0.4. A held screen pedal lifts
  // its own side to 1 and leaves the other alone, so both can be 1 at once.
  r.gas = std::max(vertical, screen.gas ? 1.f : 0.f);
  r.back = std::max(-vertical, screen.brake ? 1.f : 0.f);
  r.handbrake = input.GetKey(Key::Space) || input.GetPadButton(PadButton::X);
  switch (scheme) {
    case SteeringScheme::Tilt:
      r.scheme = input.acceleration().x;
      horizontal += r.scheme * tiltSensitivity;
      break;
    case SteeringScheme::Wheel:
      r.scheme = screen.wheel;
      horizontal += r.scheme;
      break;
    case SteeringScheme::Buttons:
      r.scheme = (screen.right ? 1.f : 0.f) - (screen.left ? 1.f : 0.f);
      horizontal += r.scheme;
      break;
  }
  r.steer = std::clamp(horizontal, -1.f, 1.f);
  return r;
}

}  // namespace hw
