#pragma once
// Drives the vehicle controller on its own object toward a target, as a careful player would: it
// steers at the target, slows for sharp turns, and backs out when it has been stuck for a while.
// The app's --autopilot and the level tests point it at the current checkpoint.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class Transform;
class TypeBuilder;
class VehicleController;

class Autopilot : public Component {
 public:
  Ref<Transform> target;
  float cruiseSpeed = 60.f;      // km/h when the target is straight ahead
  float cornerSpeed = 22.f;      // km/h when the target is 60 degrees or more to the side
  float fullLockAngle = 35.f;    // degrees off the target that give full steering
  float stuckSeconds = 2.5f;     // seconds barely moving under gas before backing out
  float reverseSeconds = 1.5f;   // seconds of backing out

  void FixedUpdate() override;
  void OnDisable() override;

  static void Describe(TypeBuilder& t);

 private:
  void Release(VehicleController& car);
  float stuck_ = 0.f;
  float reversing_ = 0.f;
};

}  // namespace hw
