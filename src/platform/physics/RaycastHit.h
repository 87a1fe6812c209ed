#pragma once
// What a ray cast reports: the nearest struck collider, where and at what distance it was struck.
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;  // world units from the ray's origin
  // Weak: a record kept from an earlier frame reads as empty once what it struck is destroyed.
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the body the struck collider belongs to, if any

  // The struck object: the object of the rigid body that owns the struck collider, or the
  // collider's own object when it has no rigid body. Null when nothing was struck.
  GameObject* gameObject() const;
  Transform* transform() const;
  explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace hw
