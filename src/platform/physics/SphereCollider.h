#pragma once
// A sphere; a non-uniform scale uses the largest axis, as a sphere cannot stretch.
#include "platform/physics/Collider.h"

namespace hw {

class SphereCollider : public Collider {
 public:
  Vec3 center{0.f};
  float radius = 0.5f;  // object-local units

  Bounds localBounds() const override { return {center, Vec3(radius)}; }
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
