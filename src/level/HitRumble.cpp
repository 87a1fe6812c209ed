/*
 * Impacts only raise a running maximum; the next Update turns it into at most one rumble and
 * clears it, so contacts between two updates share a single call to the pad.
 */
#include "level/HitRumble.h"

#include <algorithm>
#include <cmath>

#include "level/collisionSound.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Input.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

float HitRumble::StrengthFor(float impactSpeed) const {
  if (!(impactSpeed > hardSpeed)) return 0.f;  // also a speed that is not a number
  // No ramp to divide by: a hit past hardSpeed is simply full strength.
  if (!(fullSpeed > hardSpeed)) return 1.f;
  // With the default fields a speed of 13 gives a share of 7 / 14 = 0.5 and a strength of 0.25 +
  // 0.75 * 0.5 = 0.625.
  const float share = std::min(1.f, (impactSpeed - hardSpeed) / (fullSpeed - hardSpeed));
  return leastStrength + (1.f - leastStrength) * share;
}

void HitRumble::OnCollisionEnter(const Collision& collision) {
  const float speed = collisionSound::ImpactSpeed(collision);
  if (std::isfinite(speed)) strongest_ = std::max(strongest_, speed);
}

void HitRumble::Update() {
  const float strength = StrengthFor(strongest_);
  strongest_ = 0.f;
  if (strength > 0.f) input().Rumble(strength, seconds);
}

void HitRumble::Describe(TypeBuilder& t) {
  t.Field("hardSpeed", &HitRumble::hardSpeed)
      .Field("fullSpeed", &HitRumble::fullSpeed)
      .Field("leastStrength", &HitRumble::leastStrength)
      .Field("seconds", &HitRumble::seconds);
}

}  // namespace hw
