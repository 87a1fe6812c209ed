#pragma once
// A trigger zone that knows whether the player vehicle is inside it. Nothing reads `ignore` yet:
// the water crash does not spare a vehicle inside such a zone.
#include "platform/core/Component.h"
#include "platform/core/RegisteredInstance.h"

namespace hw {

class TypeBuilder;

class IgnoreWater : public Component, public RegisteredInstance<IgnoreWater> {
 public:
  bool ignore = false;  // true from a player collider's entry to the next player exit

  void Awake() override { RegisterInstance(); }
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Describe(TypeBuilder&) {}
};

}  // namespace hw
