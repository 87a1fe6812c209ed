#pragma once
// A ray-cast wheel. Its object is the suspension's mounting point; the wheel hangs below it along
// the body's down axis by up to `suspensionDistance`. Each physics step the world casts the
// suspension ray (ignoring triggers and the wheel's own body), pushes the body up with the spring
// and damper, and applies tyre grip from the wheel's spin and the ground's motion.
#include "platform/physics/Collider.h"

namespace hw {

struct WheelHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  Vec3 forwardDir{0.f};
  Vec3 sidewaysDir{0.f};
  float force = 0.f;         // suspension force, newtons
  float forwardSlip = 0.f;   // tyre surface speed minus ground speed along forwardDir, units/s
  float sidewaysSlip = 0.f;  // ground speed across the tyre, units/s
  Ref<Collider> collider;  // the ground; weak, as the ground may be destroyed
};

class WheelCollider : public Collider {
 public:
  // Scene-set.
  float radius = 0.5f;                 // world units
  float suspensionDistance = 0.3f;     // world units of travel
  float suspensionSpring = 35000.f;    // newtons per unit of compression
  float suspensionDamper = 4500.f;     // newtons per unit/s
  float mass = 20.f;                   // kg, sets the wheel's spin inertia
  float forwardFriction = 1.f;         // grip coefficient along the tyre
  float sidewaysFriction = 1.f;        // grip coefficient across the tyre
  // Driven by the vehicle's controller.
  float motorTorque = 0.f;  // newton metres, positive drives forward
  float brakeTorque = 0.f;  // newton metres, >= 0
  float steerAngle = 0.f;   // degrees about the body's up axis, positive to the right
  float maxMotorSpin = 0.f; // rad/s the motor cannot spin the wheel beyond (a rev limiter); 0: none

  // Results of the latest physics step.
  bool isGrounded() const { return grounded_; }
  bool GetGroundHit(WheelHit& hit) const;
  float rpm() const;                    // spin in revolutions per minute
  float angularVelocity() const { return spin_; }  // radians per second
  float compression() const { return compression_; }  // 0..suspensionDistance
  // The drawn wheel's pose: centre on the suspension and rotation with steering and spin.
  void GetWorldPose(Vec3& position, Quat& rotation) const;

  Bounds localBounds() const override { return {Vec3(0.f), Vec3(radius)}; }
  static void Describe(TypeBuilder& t);

 private:
  friend struct WheelSolver;
  bool grounded_ = false;
  WheelHit hit_;
  float spin_ = 0.f;         // rad/s
  float spinAngle_ = 0.f;    // degrees, for drawing
  float compression_ = 0.f;
};

}  // namespace hw
