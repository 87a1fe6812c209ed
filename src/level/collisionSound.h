#pragma once
// On the player truck: a thud when it hits something, as loud as the hit. The impact is the speed
// at which the two sides closed along the contact's normal, so scraping along a rail stays quiet
// while ramming it is loud: silent up to `quietSpeed`, rising to the source's full volume at
// `fullSpeed`. Several hits in one frame (a fixed step per hit, or a hull meeting two things at
// once) make one thud, at the strongest.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class AudioSource;
class Collision;
class TypeBuilder;

class collisionSound : public Component {
 public:
  // Scene-set.
  Ref<AudioSource> source;   // a one-shot thud; its volume is the volume of the hardest hit
  float quietSpeed = 1.f;    // world units per second; this or slower is silent
  float fullSpeed = 8.f;     // world units per second; this or faster is full volume

  // The share of the full volume for an impact speed: 0..1.
  float VolumeFor(float impactSpeed) const;
  // The speed at which the truck and the other side closed: along the first contact's normal,
  // or the whole relative speed when the contact has no points.
  static float ImpactSpeed(const Collision& collision);

  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
  void Update() override;
  static void Describe(TypeBuilder& t);

 private:
  float strongest_ = 0.f;    // this frame's hardest impact so far
  float fullVolume_ = 1.f;   // the source's volume as the scene set it
};

}  // namespace hw
