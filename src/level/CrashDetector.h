#pragma once
// On the player vehicle: ends the run with the crash dialog when the vehicle rolls onto its side
// (every frame the roll stays in a band) or touches water (the chase camera stops following first).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class FollowCamera;
class GameUI;
class TypeBuilder;

class CrashDetector : public Component {
 public:
  // Scene-set.
  Ref<hw::GameUI> GameUI;
  Ref<FollowCamera> camera;

  // The roll bands, all bounds excluded: (70, 180) to one side, (240, 300) to the other.
  static bool IsRolledOver(float rollDegrees);

  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
