#pragma once
// On a water volume (a trigger with an audio source): each player collider that enters restarts
// the splash particles beside it at the water's height (every particle system on the splash
// object and below it: a column, a sheet and mist); the sound plays only on the first entry since
// the last exit, so the colliders of one vehicle splash once.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class AudioSource;
class GameObject;
class TypeBuilder;

class WaterSplash : public Component {
 public:
  // Where the splash goes relative to the entering object: toward -X and +Z, at the water's height.
  static constexpr float kOffsetX = -1.f;
  static constexpr float kOffsetZ = 3.f;

  // Scene-set.
  Ref<GameObject> water_splash_particles;  // carries the ParticleSystem

  bool in_water() const { return in_water_; }

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Describe(TypeBuilder& t);

 private:
  Ref<AudioSource> splash_sound_;
  bool in_water_ = false;
};

}  // namespace hw
