#pragma once
// Base of every collider. A collider belongs to the nearest enabled Rigidbody on its object or
// above it (the body's shape is the compound of all its colliders); without one it is static.
// It joins its engine's physics world when enabled and leaves it when disabled or destroyed.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

class Rigidbody;
class TypeBuilder;
namespace physics_detail {
struct ColliderRec;
struct WorldImpl;
}

// An axis-aligned box in world space.
struct Bounds {
  Vec3 center{0.f};
  Vec3 extents{0.f};  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.f; }
};

class Collider : public Component {
 public:
  // Scene-set.
  bool isTrigger = false;  // reports enter/exit instead of colliding
  // A static collider that nothing ever moves (scenery, the ground): the world does not look for
  // moves of it each step. Moving it anyway leaves its collision where it was.
  bool fixedInPlace = false;

  // The body this collider is part of, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // World-space bounds from the collider's own fields and its object's transform.
  Bounds bounds() const;
  // Call after changing a shape field (size, radius, mesh, heights) at run time.
  void RefreshShape();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder& t);

  // Shape extents in the collider object's local space, before scale.
  virtual Bounds localBounds() const = 0;

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::ColliderRec;
  friend struct physics_detail::WorldImpl;
  physics_detail::ColliderRec* rec_ = nullptr;
};

}  // namespace hw
