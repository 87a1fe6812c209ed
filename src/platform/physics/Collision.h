#pragma once
// The report a component gets in OnCollisionEnter: the other side of the contact and how hard it was.
#include <vector>

#include "platform/core/Math.h"

namespace hw {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0.f};
  Vec3 normal{0.f};  // points from the other collider toward the receiver
  float separation = 0.f;
};

class Collision {
 public:
  // Relative linear velocity of the two bodies at the moment of impact, taken before the solver
  // resolved the contact (world units per second). Its magnitude is the impact speed.
  Vec3 relativeVelocity{0.f};
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  std::vector<ContactPoint> contacts;

  // The other object: its rigid body's object, else the other collider's own.
  GameObject* gameObject() const;
};

}  // namespace hw
