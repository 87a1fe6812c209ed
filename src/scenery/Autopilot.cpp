#include "scenery/Autopilot.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/vehicle/VehicleController.h"

namespace hw {

void Autopilot::Release(VehicleController& car) {
  car.controls = OnScreenControls{};
}

void Autopilot::OnDisable() {
  if (auto* car = gameObject()->GetComponent<VehicleController>()) Release(*car);
}

void Autopilot::FixedUpdate() {
  auto* car = gameObject()->GetComponent<VehicleController>();
  if (!car) return;
  if (!target) {
    Release(*car);
    return;
  }
  // Proportional steering goes through the on-screen wheel.
  car->tiltSteering = false;
  car->steeringWheel = true;

  float dt = time().deltaTime();
  Vec3 local = transform().InverseTransformPoint(target->position());
  float angle = std::atan2(local.x, local.z) * math::kRad2Deg;  // positive: target to the right
  float speed = car->forwardSpeed();

  if (reversing_ > 0.f) {
    reversing_ -= dt;
    car->controls.gas = false;
    car->controls.brake = true;
    car->SetSteeringWheel(angle > 0.f ? -1.f : 1.f);
    return;
  }

  float turn = math::Clamp01(std::fabs(angle) / 60.f);
  float wanted = math::Lerp(cruiseSpeed, cornerSpeed, turn);
  car->SetSteeringWheel(angle / fullLockAngle);
  car->controls.gas = speed < wanted;
  car->controls.brake = speed > wanted + 8.f;

  stuck_ = car->controls.gas && std::fabs(speed) < 2.f ? stuck_ + dt : 0.f;
  if (stuck_ > stuckSeconds) {
    stuck_ = 0.f;
    reversing_ = reverseSeconds;
  }
}

void Autopilot::Describe(TypeBuilder& t) {
  t.Field("target", &Autopilot::target)
      .Field("cruiseSpeed", &Autopilot::cruiseSpeed)
      .Field("cornerSpeed", &Autopilot::cornerSpeed)
      .Field("fullLockAngle", &Autopilot::fullLockAngle)
      .Field("stuckSeconds", &Autopilot::stuckSeconds)
      .Field("reverseSeconds", &Autopilot::reverseSeconds);
}

}  // namespace hw
