#include "scenery/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/vehicle/VehicleController.h"

namespace hw {

namespace {
constexpr float kKmh = 3.6f;
constexpr float kCloser = 1.f;  // units nearer the target that count as progress

// The angle in degrees between two directions on the ground.
float GroundAngle(Vec3 a, Vec3 b) {
  a.y = 0.f;
  b.y = 0.f;
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-3f || lb < 1e-3f) return 0.f;
  return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)) * math::kRad2Deg;
}
}  // namespace

void Autopilot::Release(VehicleController& car) {
  car.controls = OnScreenControls{};
  car.ClearSteeringOverride();
}

void Autopilot::OnDisable() {
  if (auto* car = gameObject()->GetComponent<VehicleController>()) Release(*car);
}

float Autopilot::PlannedSpeed(float offNose, float turnAtTarget, float distance, float maximumSpeed) const {
  float cruise = std::min(cruiseSpeed, maximumSpeed * 0.95f);
  float corner = std::min(cornerSpeed, cruise);
  // Facing away from the target: crawl round at corner speed.
  float wanted = math::Lerp(cruise, corner, math::Clamp01(offNose / 60.f));
  // A turn ahead: arrive at the speed it allows, braking in time (v² = v0² + 2ad). A bend of
  // angle a taken on an arc that stays within `turnRoom` of the corner has the radius
  // turnRoom / tan(a/2); the speed on it keeps the sideways pull at `turnGrip`.
  float half = std::clamp(turnAtTarget, 1.f, 179.f) * 0.5f / math::kRad2Deg;
  float atTarget = std::clamp(std::sqrt(turnGrip * turnRoom / std::tan(half)), corner / kKmh, cruise / kKmh);
  float reach = std::sqrt(atTarget * atTarget + 2.f * brakingDecel * std::max(distance - 4.f, 0.f)) * kKmh;
  return std::min(wanted, reach);
}

Vec3 Autopilot::AimPoint(Vec3 here, Vec3 goal, float speedKmh) const {
  Vec3 line = goal - lineFrom_;
  line.y = 0.f;
  float length = glm::length(line);
  if (length < 1.f) return goal;
  Vec3 along = line / length;
  float done = glm::dot(here - lineFrom_, along);
  float ahead = done + lookAhead + std::max(speedKmh, 0.f) / kKmh * lookAheadSeconds;
  if (ahead >= length) return goal;
  return lineFrom_ + along * ahead + Vec3(0.f, goal.y - lineFrom_.y, 0.f) * (ahead / length);
}

bool Autopilot::WatchProgress(float distance, float dt) {
  if (watched_ != target.get()) {
    watched_ = target.get();
    closest_ = distance;
    sinceCloser_ = 0.f;
  }
  if (distance < closest_ - kCloser) {
    closest_ = distance;
    sinceCloser_ = 0.f;
    return false;
  }
  sinceCloser_ += dt;
  if (sinceCloser_ < noProgressSeconds) return false;
  sinceCloser_ = 0.f;
  closest_ = distance;
  return true;
}

void Autopilot::FixedUpdate() {
  auto* car = gameObject()->GetComponent<VehicleController>();
  if (!car) return;
  if (!target) {
    Release(*car);
    return;
  }
  // It steers past the player's scheme, which stays as the player chose it (and so do the
  // controls on screen), ready for when the autopilot hands the truck back.
  float dt = time().deltaTime();
  Vec3 here = transform().position();
  Vec3 toTarget = target->position() - here;
  float speed = car->forwardSpeed();
  if (lineTarget_ != target.get()) {  // a new target: follow the line from here to it
    lineTarget_ = target.get();
    lineFrom_ = here;
  }
  Vec3 local = transform().InverseTransformPoint(AimPoint(here, target->position(), speed));
  float angle = std::atan2(local.x, local.z) * math::kRad2Deg;  // positive: target to the right
  float distance = glm::length(Vec3(toTarget.x, 0.f, toTarget.z));

  if (reversing_ > 0.f) {
    reversing_ -= dt;
    car->controls.gas = false;
    car->controls.brake = true;
    car->SetSteeringOverride(angle > 0.f ? -1.f : 1.f);  // backing out swings the nose toward the target
    return;
  }

  float turn = next ? GroundAngle(toTarget, next->position() - target->position()) : 0.f;
  float wanted = PlannedSpeed(std::fabs(angle), turn, distance, car->maximumSpeed);
  car->SetSteeringOverride(angle / fullLockAngle);
  car->controls.gas = speed < wanted;
  car->controls.brake = speed > wanted + 6.f;

  stuck_ = car->controls.gas && std::fabs(speed) < 2.f ? stuck_ + dt : 0.f;
  bool noProgress = WatchProgress(distance, dt);
  if (stuck_ > stuckSeconds || noProgress) {
    stuck_ = 0.f;
    reversing_ = reverseSeconds;
  }
}

void Autopilot::Describe(TypeBuilder& t) {
  t.Field("target", &Autopilot::target)
      .Field("next", &Autopilot::next)
      .Field("cruiseSpeed", &Autopilot::cruiseSpeed)
      .Field("cornerSpeed", &Autopilot::cornerSpeed)
      .Field("fullLockAngle", &Autopilot::fullLockAngle)
      .Field("brakingDecel", &Autopilot::brakingDecel)
      .Field("turnGrip", &Autopilot::turnGrip)
      .Field("turnRoom", &Autopilot::turnRoom)
      .Field("lookAhead", &Autopilot::lookAhead)
      .Field("lookAheadSeconds", &Autopilot::lookAheadSeconds)
      .Field("stuckSeconds", &Autopilot::stuckSeconds)
      .Field("noProgressSeconds", &Autopilot::noProgressSeconds)
      .Field("reverseSeconds", &Autopilot::reverseSeconds);
}

}  // namespace hw
