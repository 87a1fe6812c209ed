#pragma once
// The engine note of a truck: a looping source whose pitch follows the engine's revs (it drops at
// each gear change and climbs again) and whose volume rises a little with the throttle. Both ease
// toward their targets so the note glides instead of stepping with the physics.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class AudioSource;
class TypeBuilder;
class VehicleController;

class EngineSound : public Component {
 public:
  // Scene-set.
  Ref<VehicleController> CarController;  // the truck's controller
  Ref<AudioSource> source;               // a looping source playing the engine clip
  float idlePitch = 0.8f;                // at rest (revs 0)
  float topPitch = 2.2f;                 // at the rev limiter (revs 1)
  float idleVolume = 0.3f;               // 0..1, off the throttle
  float throttleVolume = 0.5f;           // 0..1, at full throttle
  float response = 0.08f;                // seconds for the note to cover most of a change

  // Where the note heads for a reading: revs and throttle 0..1 (clamped). Pitch stays between
  // idlePitch and topPitch.
  float TargetPitch(float revs) const;
  float TargetVolume(float throttle) const;
  // One step toward the targets over `seconds`; Update feeds it the controller's readings.
  void Follow(float revs, float throttle, float seconds);

  void Start() override;
  void Update() override;
  static void Describe(TypeBuilder& t);

 private:
  float pitch_ = 0.f;
  float volume_ = 0.f;
  bool started_ = false;
};

}  // namespace hw
