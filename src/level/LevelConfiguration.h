#pragma once
// Holds the level's start marker and puts the player vehicle on it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RegisteredInstance.h"

namespace hw {

class GameObject;
class Transform;
class TypeBuilder;

class LevelConfiguration : public Component, public RegisteredInstance<LevelConfiguration> {
 public:
  Ref<Transform> start;  // world position and rotation the vehicle takes; its renderer is hidden

  void Awake() override { RegisterInstance(); }
  void Configure(GameObject* o);
  void SetStartPosition(Transform* vehicle);

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
