/*
 * Moves a vehicle onto the start marker and hides the marker's mesh. Configure passes the
 * vehicle's Transform on to SetStartPosition, which changes nothing, not even the marker's
 * renderer, when the marker or the vehicle is missing.
 */
#include "level/LevelConfiguration.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace hw {

void LevelConfiguration::Configure(GameObject* o) {
  if (o) SetStartPosition(&o->transform());
}

void LevelConfiguration::SetStartPosition(Transform* vehicle) {
  if (!start || !vehicle) return;
  // The marker need not have a renderer; placement goes on either way.
  if (auto* renderer = start->gameObject()->GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
  vehicle->SetPosition(start->position());
  vehicle->SetRotation(start->rotation());
}

void LevelConfiguration::Describe(TypeBuilder& t) {
  t.Field("start", &LevelConfiguration::start).Op("Configure", &LevelConfiguration::Configure);
}

}  // namespace hw
