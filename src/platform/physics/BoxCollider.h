#pragma once
// A box, centred on `center` in the object's local space.
#include "platform/physics/Collider.h"

namespace hw {

class BoxCollider : public Collider {
 public:
  Vec3 center{0.f};  // object-local units
  Vec3 size{1.f};    // object-local units, before the object's scale

  Bounds localBounds() const override { return {center, size * 0.5f}; }
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
