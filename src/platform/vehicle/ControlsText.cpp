/*
 * Puts the driving controls into words for a given input device and steering scheme, and maps the
 * stored steering setting to a scheme and its name. The device switches return for the pad and the
 * touch screen and leave the keyboard text as the fall-through after the switch. No state is kept,
 * so the same arguments give the same text.
 */
#include "platform/vehicle/ControlsText.h"

namespace hw {

namespace {

std::string_view TouchSteering(SteeringScheme scheme) {
  switch (scheme) {
    case SteeringScheme::Tilt: return "tilt the phone";
    case SteeringScheme::Wheel: return "drag the wheel";
    case SteeringScheme::Buttons: break;
  }
  return "\u25C0 \u25B6";
}

}  // namespace

// The stored numbers differ from the enum's own order, where Buttons is 0 and Tilt is 1, so a
// plain cast would swap the two. Out-of-range values such as -1 or 7 give Wheel.
SteeringScheme SteeringSchemeOfSetting(int stored) {
  switch (stored) {
    case 0: return SteeringScheme::Tilt;
    case 1: return SteeringScheme::Buttons;
    default: return SteeringScheme::Wheel;
  }
}

std::string_view SteeringSchemeName(SteeringScheme scheme) {
  switch (scheme) {
    case SteeringScheme::Tilt: return "Tilt";
    case SteeringScheme::Wheel: return "Wheel";
    case SteeringScheme::Buttons: break;
  }
  return "Buttons";
}

std::string ControlsList(InputDevice device, SteeringScheme scheme) {
  switch (device) {
    case InputDevice::Pad:
      return "Steer: left stick\n"
             "Drive: right trigger\n"
             "Brake, reverse: left trigger\n"
             "Handbrake: X\n"
             "Pause: Start\n"
             "Back: B\n"
             "Menus: d-pad and A";
    case InputDevice::Touch:
      // The view is copied into a std::string first, because a string literal and a string_view
      // cannot be joined with +.
      return "Steer: " + std::string(TouchSteering(scheme)) +
             "\n"
             "Drive: \u25B2\n"
             "Brake, reverse: \u25BC\n"
             "Pause: \u2016 Pause\n"
             "Back: the phone's back key";
    case InputDevice::Keyboard: break;
  }
  return "Steer: \u2190 \u2192 or A D\n"
         "Drive: \u2191 or W\n"
         "Brake, reverse: \u2193 S\n"
         "Handbrake: Space\n"
         "Pause, back: Esc\n"
         "Fullscreen: F11";
}

std::string FirstDrivingTip(InputDevice device, SteeringScheme scheme) {
  switch (device) {
    case InputDevice::Pad:
      return "Steer with the left stick, drive with the right trigger, brake or reverse with the left trigger; X is "
             "the handbrake.";
    case InputDevice::Touch: {
      const char* steer = scheme == SteeringScheme::Tilt    ? "Tilt the phone to steer"
                          : scheme == SteeringScheme::Wheel ? "Drag the wheel to steer"
                                                            : "Steer with \u25C0 \u25B6";
      return std::string(steer) + ", drive with \u25B2, brake or reverse with \u25BC.";
    }
    case InputDevice::Keyboard: break;
  }
  return "Steer with \u2190 \u2192 (A / D), drive with \u2191 (W), brake or reverse with \u2193 (S); Space is the handbrake.";
}

}  // namespace hw
