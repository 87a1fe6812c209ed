/*
 * Turns one driver request per physics step into motor torque, brake torque and steering angle for
 * each wheel. FixedUpdate measures the speeds, gathers the request, lets the steering override and
 * then the feed change it, hands it to Drive, and last trims the body's velocity to the speed
 * limit. Drive picks gear, steering lock and braking from those speeds, so they must be measured
 * first. Start has to come before any step, as it finds the body and the wheels.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace hw {

namespace {
constexpr float kKmh = 3.6f;            // km/h per unit/s
constexpr float kStoppedKmh = 3.f;      // below this the back pedal reverses instead of braking
}  // namespace

// Tilt wins when both flags are set.
SteeringScheme VehicleController::steeringScheme() const {
  if (tiltSteering) return SteeringScheme::Tilt;
  if (steeringWheel) return SteeringScheme::Wheel;
  return SteeringScheme::Buttons;
}

void VehicleController::Start() {
  body_ = gameObject()->GetComponent<Rigidbody>();
  FindWheels();
}

// wheels_, front_ and driven_ share one index per wheel and must be rebuilt together. A wheel is
// front when it lies ahead of the vehicle's own origin. driveWheels is read only here, so a later
// change to it has no effect until this runs again.
void VehicleController::FindWheels() {
  wheels_ = gameObject()->GetComponentsInChildren<WheelCollider>(true);
  front_.clear();
  driven_.clear();
  for (WheelCollider* w : wheels_) {
    bool isFront = transform().InverseTransformPoint(w->transform().position()).z > 0.f;
    front_.push_back(isFront);
    driven_.push_back(driveWheels == 2 || (driveWheels == 1 ? isFront : !isFront));
  }
}

void VehicleController::FixedUpdate() {
  // Without a live body the whole step is skipped: no request reaches the feed, and the speeds
  // keep their last values.
  if (!body_ || !body_->IsAlive()) return;
  float dt = time().deltaTime();
  Vec3 v = body_->velocity();
  forwardKmh_ = glm::dot(v, transform().forward()) * kKmh;
  speedKmh_ = glm::length(v) * kKmh;
  DriverRequest request = ReadDriver(input(), controls, steeringScheme(), tiltSensitivity);
  if (steerOverridden_) request.steer = steerOverride_;
  if (feed_) feed_->OnDriverRequest(request);
  Drive(request, dt);

  // The speed limit: on its wheels the vehicle never goes faster than its maximum. In the air it
  // falls freely.
  bool onWheels = std::any_of(wheels_.begin(), wheels_.end(), [](WheelCollider* w) { return w->isGrounded(); });
  float limit = std::max(maximumSpeed, 0.f) / kKmh;
  Vec3 now = body_->velocity();
  if (onWheels && glm::length(now) > limit) {
    Vec3 up = transform().up();
    Vec3 along = now - up * glm::dot(now, up);  // the part along the ground
    Vec3 across = now - along;
    // Only the part along the ground is shortened, so falling or bouncing is left as it is. With a
    // limit of 25 and 7 across, the room is sqrt(625 - 49) = 24, and 30 along is scaled by 0.8. If
    // the part across alone exceeds the limit, the room is 0.
    float room = std::sqrt(std::max(limit * limit - glm::dot(across, across), 0.f));
    float len = glm::length(along);
    if (len > room && len > 0.f) body_->SetVelocity(across + along * (room / len));
    speedKmh_ = std::min(speedKmh_, std::max(maximumSpeed, 0.f));
  }
}

void VehicleController::Drive(const DriverRequest& in, float dt) {
  gearbox_.Step(std::max(forwardKmh_, 0.f), maximumSpeed, gears, gearShiftDelay, dt);

  // Steering eases toward the request; the lock narrows with speed.
  float step = steerRate * dt;
  // With steerRate 4 and dt 0.02 the wheel moves at most 0.08 a step, so centre to full lock takes
  // 13 steps.
  steer_ += std::clamp(in.steer - steer_, -step, step);
  float t = maximumSpeed > 0.f ? std::clamp(speedKmh_ / maximumSpeed, 0.f, 1.f) : 0.f;
  float lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * t;

  int drivenCount = static_cast<int>(std::count(driven_.begin(), driven_.end(), true));
  // The torque is split among the driven wheels: 600 over four gives 150 each. The check avoids
  // dividing by zero when there are none.
  float perWheel = drivenCount > 0 ? std::max(engineTorque, 0.f) / static_cast<float>(drivenCount) : 0.f;

  float motor = 0.f;       // per driven wheel
  float brakeAll = 0.f;    // per wheel
  bool burnout = false;    // gas against the brake key: driven wheels spin, the others hold
  // This case must come before the plain handbrake. It leaves out TorqueFactor, so the wheels keep
  // their torque even during a gear change.
  if (in.gas > 0.f && in.handbrake) {
    burnout = true;
    motor = perWheel * in.gas;
  } else if (in.handbrake) {
    brakeAll = brakeTorque;
  } else if (in.gas > 0.f) {
    // At -5 km/h gas brakes; at -2 it already drives forward. At maximumSpeed or above neither
    // branch applies, and the vehicle coasts with no motor or brake.
    if (forwardKmh_ < -kStoppedKmh)
      brakeAll = brakeTorque * in.gas;  // rolling backwards: stop first
    else if (forwardKmh_ < maximumSpeed)
      motor = perWheel * gearbox_.TorqueFactor(gears) * in.gas;
  } else if (in.back > 0.f) {
    if (forwardKmh_ > kStoppedKmh)
      brakeAll = brakeTorque * in.back;
    else if (-forwardKmh_ < maximumReverseSpeed)
      motor = -perWheel * in.back;
  } else {
    brakeAll = engineBraking;  // neutral: the vehicle rolls to a stop
  }

  // The engine cannot spin a wheel faster than its gear allows (the wheel's rev limiter).
  float gearTop = gearbox_.GearTopSpeed(maximumSpeed, gears) * 1.1f / kKmh;
  float slipSum = 0.f;
  int slipCount = 0;
  float spinSum = 0.f;
  int drivenAlive = 0;
  for (size_t i = 0; i < wheels_.size(); ++i) {
    WheelCollider& w = *wheels_[i];
    if (!w.IsAlive()) continue;
    float surface = w.angularVelocity() * w.radius;
    float m = driven_[i] ? motor : 0.f;
    w.motorTorque = m;
    // The limit is a surface speed turned into spin by dividing by the radius: 18 units/s on a
    // radius of 0.5 gives 36. The floor of 0.01 keeps a zero radius from dividing by zero.
    w.maxMotorSpin = (m >= 0.f ? gearTop : maximumReverseSpeed * 1.1f / kKmh) / std::max(w.radius, 0.01f);
    w.brakeTorque = burnout ? (driven_[i] ? 0.f : brakeTorque) : brakeAll;
    w.steerAngle = front_[i] ? steer_ * lock : 0.f;
    if (driven_[i]) {
      spinSum += std::abs(surface);
      ++drivenAlive;
    }
    WheelHit hit;
    if (driven_[i] && w.GetGroundHit(hit)) {
      // Taking the slip from the surface speed gives the ground's speed. Surface 12 with slip 9
      // means ground 3, adding 9; a locked wheel sliding at 10 adds -10, so skids lower the
      // average.
      float ground = surface - hit.forwardSlip;
      slipSum += std::abs(surface) - std::abs(ground);  // spinning faster than the ground, not skidding
      ++slipCount;
    }
  }
  tireBurn_ = slipCount > 0 && slipSum / static_cast<float>(slipCount) > tireBurnSlip;
  // Reversing runs against the reverse limiter, going forward against the gear's.
  float limiter = motor < 0.f ? maximumReverseSpeed * 1.1f / kKmh : gearTop;
  // Driven wheels in the air count here, unlike in the slip average, so the revs rise when they
  // spin freely.
  revs_ = drivenAlive > 0 && limiter > 0.f
              ? std::clamp(spinSum / static_cast<float>(drivenAlive) / limiter, 0.f, 1.f)
              : 0.f;
  // The gas pedal (held through a gear change too), or the back pedal once it reverses.
  throttle_ = std::clamp(in.gas > 0.f ? in.gas : (motor < 0.f ? in.back : 0.f), 0.f, 1.f);
}

void VehicleController::Describe(TypeBuilder& t) {
  t.Field("maximumSpeed", &VehicleController::maximumSpeed)
      .Field("engineTorque", &VehicleController::engineTorque)
      .Field("brakeTorque", &VehicleController::brakeTorque)
      .Field("gearShiftDelay", &VehicleController::gearShiftDelay)
      .Field("tiltSteering", &VehicleController::tiltSteering)
      .Field("steeringWheel", &VehicleController::steeringWheel)
      .Field("gears", &VehicleController::gears)
      .Field("driveWheels", &VehicleController::driveWheels)
      .Field("maxSteerAngle", &VehicleController::maxSteerAngle)
      .Field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
      .Field("steerRate", &VehicleController::steerRate)
      .Field("maximumReverseSpeed", &VehicleController::maximumReverseSpeed)
      .Field("engineBraking", &VehicleController::engineBraking)
      .Field("tireBurnSlip", &VehicleController::tireBurnSlip)
      .Field("tiltSensitivity", &VehicleController::tiltSensitivity)
      .Op("PressGas", &VehicleController::PressGas)
      .Op("ReleaseGas", &VehicleController::ReleaseGas)
      .Op("PressBrake", &VehicleController::PressBrake)
      .Op("ReleaseBrake", &VehicleController::ReleaseBrake)
      .Op("PressLeft", &VehicleController::PressLeft)
      .Op("ReleaseLeft", &VehicleController::ReleaseLeft)
      .Op("PressRight", &VehicleController::PressRight)
      .Op("ReleaseRight", &VehicleController::ReleaseRight)
      .Op("SetSteeringWheel", &VehicleController::SetSteeringWheel);
}

}  // namespace hw
