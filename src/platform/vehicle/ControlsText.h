#pragma once
// The driving controls in words, as the keyboard, a game controller and the touch screen give them
// (ReadDriver reads the same bindings): one table for the controls page and the tutorial's first
// tip, so what the game says is what the game does.
#include <string>
#include <string_view>

#include "platform/core/Input.h"
#include "platform/vehicle/DriverControls.h"

namespace hw {

// The scheme the settings store (the profile's "controls"): 0 tilt, 1 the buttons, anything else
// the wheel, as the level sets up the truck.
SteeringScheme SteeringSchemeOfSetting(int stored);
// "Buttons", "Tilt" or "Wheel": the steering scheme as the settings name it.
std::string_view SteeringSchemeName(SteeringScheme scheme);
// The controls of one device, one "action: how" line each. Only the touch screen's steering
// depends on the scheme; keys and pads steer alike under every scheme.
std::string ControlsList(InputDevice device, SteeringScheme scheme);
// One sentence for a new driver: how to steer, drive and brake with this device.
std::string FirstDrivingTip(InputDevice device, SteeringScheme scheme);

}  // namespace hw
