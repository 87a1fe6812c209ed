/*
 * Works out a capsule's local box and registers its fields.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

Bounds CapsuleCollider::localBounds() const {
  Vec3 ext(radius);
  int axis = std::clamp(direction, 0, 2);
  // The height includes both caps, so it never shrinks the box below a sphere: radius 0.5 with
  // height 0.6 gives 0.5, not 0.3.
  ext[axis] = std::max(radius, height * 0.5f);
  return {center, ext};
}

void CapsuleCollider::Describe(TypeBuilder& t) {
  Collider::Describe(t);
  t.Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

}  // namespace hw
