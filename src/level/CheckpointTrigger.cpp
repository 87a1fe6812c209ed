/*
 * Forwards the player's entry into this object's trigger to the route controller, which decides
 * whether it counts. Entries by other objects are dropped by tag.
 */
#include "level/CheckpointTrigger.h"

#include "level/CheckpointController.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "shared/Tags.h"

namespace hw {

void CheckpointTrigger::OnTriggerEnter(Collider& other) { Arrive(*other.gameObject()); }

void CheckpointTrigger::Arrive(const GameObject& entering) {
  if (entering.tag != tags::kPlayer || !CheckpointController) return;
  // Ask first: NextCheckpoint does not test the object it is given, it hides it and advances the
  // counter, so a gate out of turn would skip part of the route.
  if (CheckpointController->CheckCheckpoint(gameObject())) CheckpointController->NextCheckpoint(gameObject());
}

void CheckpointTrigger::Describe(TypeBuilder& t) { t.Field("CheckpointController", &CheckpointTrigger::CheckpointController); }

}  // namespace hw
