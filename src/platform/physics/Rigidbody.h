#pragma once
// A simulated body. Its shape is the compound of the colliders on its object and below it (down to
// the next Rigidbody). Dynamic bodies write their pose back to the object after each physics step;
// kinematic bodies follow their object (and push what they touch). Settings may be changed at any
// time; the world picks them up before the next step.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

class TypeBuilder;
namespace physics_detail {
struct BodyRec;
struct WorldImpl;
}

enum class ForceMode {
  Force,          // newtons, spread over the next physics step
  Acceleration,   // units/s², spread over the next physics step, ignores mass
  Impulse,        // newton seconds, at once
  VelocityChange  // units/s, at once, ignores mass
};

class Rigidbody : public Component {
 public:
  // Scene-set.
  float mass = 1.f;          // kg
  float drag = 0.f;          // per second: each step scales velocity by 1 / (1 + drag * dt)
  float angularDrag = 0.05f; // the same for spin
  bool useGravity = true;
  bool isKinematic = false;
  Vec3 centerOfMass{0.f};    // in the object's local axes

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vec3& w);
  Vec3 worldCenterOfMass() const;
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // Places the body at once (the object follows); velocities are kept.
  void MovePosition(const Vec3& worldPosition);
  void MoveRotation(const Quat& worldRotation);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder& t);

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::BodyRec;
  friend struct physics_detail::WorldImpl;
  physics_detail::BodyRec* rec_ = nullptr;
  // Kept while the body is outside a world (no world yet, or disabled).
  Vec3 velocity_{0.f};
  Vec3 angularVelocity_{0.f};
};

}  // namespace hw
