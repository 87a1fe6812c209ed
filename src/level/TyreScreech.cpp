/*
 * Starts the squeal on the first burning frame and stops it after enough quiet time, with
 * screeching_ guarding against repeated Play and Stop calls.
 */
#include "level/TyreScreech.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/vehicle/VehicleController.h"

namespace hw {

void TyreScreech::Follow(bool tireBurn, float seconds) {
  AudioSource* s = source.get();
  if (tireBurn) {
    // Any burning frame restarts the wait, so only an unbroken quiet spell ends the sound.
    quiet_ = 0.f;
    if (!screeching_) {
      screeching_ = true;
      if (s) s->Play();
    }
    return;
  }
  if (!screeching_) return;
  quiet_ += seconds;
  // The small margin absorbs float rounding: five steps of 0.02 may sum to just under 0.1 and
  // would otherwise cost another frame.
  if (quiet_ + 1e-6f < releaseDelay) return;
  screeching_ = false;
  if (s) s->Stop();
}

void TyreScreech::Update() {
  VehicleController* car = CarController.get();
  Follow(car && car->tireBurn(), time().deltaTime());
}

void TyreScreech::OnDisable() {
  if (screeching_)
    if (AudioSource* s = source.get()) s->Stop();
  screeching_ = false;
  quiet_ = 0.f;
}

void TyreScreech::Describe(TypeBuilder& t) {
  t.Field("CarController", &TyreScreech::CarController)
      .Field("source", &TyreScreech::source)
      .Field("releaseDelay", &TyreScreech::releaseDelay);
}

}  // namespace hw
