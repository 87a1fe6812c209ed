/*
 * Keeps one flag, not a count, from the player-tagged colliders that enter and leave the trigger.
 */
#include "level/IgnoreWater.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "shared/Tags.h"

namespace hw {

void IgnoreWater::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag == tags::kPlayer) ignore = true;
}

void IgnoreWater::OnTriggerExit(Collider& other) {
  if (other.gameObject()->tag == tags::kPlayer) ignore = false;
}

}  // namespace hw
