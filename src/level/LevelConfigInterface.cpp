/*
 * Wires a vehicle into its level as it starts, in three independent steps that are each skipped
 * when their object is absent. The configuration and the route are found through their registered
 * instances, so both must have registered before this Start runs.
 */
#include "level/LevelConfigInterface.h"

#include "level/CheckpointController.h"
#include "level/LevelConfiguration.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/minimap/Minimap.h"

namespace hw {

void LevelConfigInterface::Start() {
  SetConfiguration();
  SetMinimap();
  SetCheckpointTarget();
}

// A level without a registered configuration or route leaves the vehicle where it stands.
void LevelConfigInterface::SetConfiguration() {
  if (LevelConfiguration* config = LevelConfiguration::instance(engine())) config->Configure(gameObject());
}

void LevelConfigInterface::SetMinimap() {
  if (minimap) minimap->SetTarget(gameObject());
}

void LevelConfigInterface::SetCheckpointTarget() {
  CheckpointController* route = CheckpointController::instance(engine());
  // The route receives the arrow's Transform, and without an arrow here it keeps the one it had.
  if (route && arrow) route->arrow = Ref<Transform>(&arrow->transform());
}

void LevelConfigInterface::Describe(TypeBuilder& t) {
  t.Field("minimap", &LevelConfigInterface::minimap).Field("arrow", &LevelConfigInterface::arrow);
}

}  // namespace hw
