#pragma once
// On each player vehicle: when the vehicle starts, it stands on the level's start marker, becomes
// the minimap's target and hands its checkpoint arrow to the level's checkpoint route.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class Minimap;
class TypeBuilder;

class LevelConfigInterface : public Component {
 public:
  Ref<Minimap> minimap;
  Ref<GameObject> arrow;

  void Start() override;

  static void Describe(TypeBuilder& t);

 private:
  void SetConfiguration();
  void SetMinimap();
  void SetCheckpointTarget();
};

}  // namespace hw
