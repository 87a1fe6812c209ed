#include "level/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/vehicle/VehicleController.h"

namespace hw {

float EngineSound::TargetPitch(float revs) const {
  float r = std::isfinite(revs) ? std::clamp(revs, 0.f, 1.f) : 0.f;
  return idlePitch + (topPitch - idlePitch) * r;
}

float EngineSound::TargetVolume(float throttle) const {
  float t = std::isfinite(throttle) ? std::clamp(throttle, 0.f, 1.f) : 0.f;
  return std::clamp(idleVolume + (throttleVolume - idleVolume) * t, 0.f, 1.f);
}

void EngineSound::Follow(float revs, float throttle, float seconds) {
  float pitch = TargetPitch(revs), volume = TargetVolume(throttle);
  if (!started_) {
    pitch_ = pitch;
    volume_ = volume;
    started_ = true;
  } else {
    // Exponential easing: after `response` seconds about 95% of a change is covered.
    float k = response > 0.f ? 1.f - std::exp(-3.f * std::max(seconds, 0.f) / response) : 1.f;
    pitch_ += (pitch - pitch_) * k;
    volume_ += (volume - volume_) * k;
  }
  if (AudioSource* s = source.get()) {
    s->SetPitch(pitch_);
    s->SetVolume(volume_);
  }
}

void EngineSound::Start() {
  // The note starts at idle, not at the clip's own pitch.
  Follow(0.f, 0.f, 0.f);
}

void EngineSound::Update() {
  VehicleController* car = CarController.get();
  // Real time: the note eases at the same rate whatever the game's time scale.
  Follow(car ? car->revs() : 0.f, car ? car->throttle() : 0.f, time().unscaledDeltaTime());
}

void EngineSound::Describe(TypeBuilder& t) {
  t.Field("CarController", &EngineSound::CarController)
      .Field("source", &EngineSound::source)
      .Field("idlePitch", &EngineSound::idlePitch)
      .Field("topPitch", &EngineSound::topPitch)
      .Field("idleVolume", &EngineSound::idleVolume)
      .Field("throttleVolume", &EngineSound::throttleVolume)
      .Field("response", &EngineSound::response);
}

}  // namespace hw
