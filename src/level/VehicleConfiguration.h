#pragma once
// Reads the selected vehicle's stored stats for the level scene.
#include <cstdint>

#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class VehicleConfiguration : public Component {
 public:
  int32_t GetSelectedVehicle() const;
  float GetSpeed() const;
  float GetAcceleration() const;
  float GetBrakes() const;
  int32_t GetAccelerationUpgraded() const;

  static void Describe(TypeBuilder&) {}
};

}  // namespace hw
