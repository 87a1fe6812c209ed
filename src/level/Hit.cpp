/*
 * Swaps the object for its wreck when a collision is fast enough.
 */
#include "level/Hit.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collision.h"

namespace hw {

void Hit::OnCollisionEnter(const Collision& collision) {
  // A relative velocity of (15, 0, 20) has length 25 and still leaves the object standing.
  if (glm::length(collision.relativeVelocity) > kImpactSpeed) DestroyIt();
}

void Hit::DestroyIt() {
  if (GameObject* wreck = DestroyedObject.get())
    engine().Instantiate(*wreck, transform().position(), transform().rotation());
  Destroy(gameObject());
}

void Hit::Describe(TypeBuilder& t) { t.Field("DestroyedObject", &Hit::DestroyedObject); }

}  // namespace hw
