#pragma once
// The squeal of burning tyres: a looping source that plays while the truck's tyre-burn flag is on
// and stops once it has been off for `releaseDelay`, so a flag that flickers for a frame or two
// during a burnout does not chop the sound.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class AudioSource;
class TypeBuilder;
class VehicleController;

class TyreScreech : public Component {
 public:
  // Scene-set.
  Ref<VehicleController> CarController;  // the truck's controller
  Ref<AudioSource> source;               // a looping source playing the squeal
  float releaseDelay = 0.1f;             // seconds of scaled time without burning before it stops

  // One frame's reading over `seconds` of scaled time; Update feeds it the controller's flag.
  void Follow(bool tireBurn, float seconds);
  bool screeching() const { return screeching_; }

  void Update() override;
  void OnDisable() override;
  static void Describe(TypeBuilder& t);

 private:
  bool screeching_ = false;
  float quiet_ = 0.f;  // seconds since the flag went off
};

}  // namespace hw
