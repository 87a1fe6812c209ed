#pragma once
// A vehicle's starting stats, on each vehicle object of the garage's list. They reach the profile
// once, with the first-run defaults.
#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class VehicleSettings : public Component {
 public:
  // Scene-set, in the units of the vehicle controller they feed.
  float speed = 0.f;         // maximum speed, km/h
  float acceleration = 0.f;  // engine torque
  float brakes = 0.f;        // brake torque

  // Writes the three stats to vehicle i's keys, then "vehicle_<i>_unlocked" = 1 for vehicle 0
  // and 0 for every other.
  void SetDefaultSettings(int i);

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
