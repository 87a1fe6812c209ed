/*
 * Reports the wheel state left by the latest physics step, as a ground contact, a spin rate and a
 * pose for drawing.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"

namespace hw {

// Without contact, `hit` is cleared, so a reused variable never keeps an older contact.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) {
    hit = WheelHit{};
    return false;
  }
  hit = hit_;
  return true;
}

// Radians per second to turns per minute: 10 rad/s is about 95.5 rpm.
float WheelCollider::rpm() const { return spin_ * 60.f / (2.f * 3.14159265f); }

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  Rigidbody* rb = attachedRigidbody();
  const Transform& frame = rb ? rb->transform() : transform();
  Vec3 up = frame.up();
  // Compression lifts the wheel toward its mount: 0.3 of travel with 0.1 compressed puts the
  // centre 0.2 below.
  position = transform().position() - up * (suspensionDistance - compression_);
  // Applied right to left: the wheel spins about its axle, then steering turns that axle, then the
  // body's rotation carries both.
  rotation = frame.rotation() * math::AngleAxis(steerAngle, math::kUp) * math::AngleAxis(spinAngle_, math::kRight);
}

void WheelCollider::Describe(TypeBuilder& t) {
  Collider::Describe(t);
  t.Field("radius", &WheelCollider::radius)
      .Field("suspensionDistance", &WheelCollider::suspensionDistance)
      .Field("suspensionSpring", &WheelCollider::suspensionSpring)
      .Field("suspensionDamper", &WheelCollider::suspensionDamper)
      .Field("mass", &WheelCollider::mass)
      .Field("forwardFriction", &WheelCollider::forwardFriction)
      .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
      .Field("motorTorque", &WheelCollider::motorTorque)
      .Field("brakeTorque", &WheelCollider::brakeTorque)
      .Field("steerAngle", &WheelCollider::steerAngle)
      .Field("maxMotorSpin", &WheelCollider::maxMotorSpin);
}

}  // namespace hw
