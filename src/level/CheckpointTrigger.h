#pragma once
// On each checkpoint object (which also carries a trigger volume): reports the player's arrival.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class CheckpointController;
class TypeBuilder;

class CheckpointTrigger : public Component {
 public:
  Ref<hw::CheckpointController> CheckpointController;

  void OnTriggerEnter(Collider& other) override;
  // The arrival itself, for whatever tagged object entered.
  void Arrive(const GameObject& entering);

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
