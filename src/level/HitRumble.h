#pragma once
// On the player truck: a pad that can rumble shakes on a hard hit, the harder the hit the stronger.
// The impact speed is measured as the thud's is (collisionSound::ImpactSpeed); below `hardSpeed`
// nothing happens, from there the strength rises from `leastStrength` to full at `fullSpeed`.
// Several hits in one frame make one rumble, at the strongest.
#include "platform/core/Component.h"

namespace hw {

class Collision;
class TypeBuilder;

class HitRumble : public Component {
 public:
  // Scene-set.
  float hardSpeed = 6.f;       // world units per second; slower hits do not rumble
  float fullSpeed = 20.f;      // world units per second; this or faster rumbles at full strength
  float leastStrength = 0.25f; // 0..1, the strength of a hit just past hardSpeed
  float seconds = 0.25f;       // real seconds a hit rumbles for

  // The strength for an impact speed: 0 (none) or leastStrength..1.
  float StrengthFor(float impactSpeed) const;

  void OnCollisionEnter(const Collision& collision) override;
  void Update() override;
  static void Describe(TypeBuilder& t);

 private:
  float strongest_ = 0.f;  // this frame's hardest impact so far
};

}  // namespace hw
