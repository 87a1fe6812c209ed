/*
 * Registers the box's centre and size by name, after the fields every collider shares.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void BoxCollider::Describe(TypeBuilder& t) {
  Collider::Describe(t);
  t.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

}  // namespace hw
