/*
 * Registers the sphere's centre and radius after the fields that every collider shares.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void SphereCollider::Describe(TypeBuilder& t) {
  Collider::Describe(t);
  t.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

}  // namespace hw
