/*
 * Steps through the lights by counting Update calls while lights_active is set. SwitchLightState
 * only flips that flag and the siren, and Lighten does the flashing from then on.
 */
#include "level/PoliceLights.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void PoliceLights::Start() {
  RegisterUnconditionally();
  siren_sound_ = Ref<AudioSource>(gameObject()->GetComponent<AudioSource>());
  StopLights();
}

void PoliceLights::StopLights() {
  if (siren_sound_) siren_sound_->Stop();
  for (auto& l : lights)
    if (l) l->SetActive(false);
}

void PoliceLights::SwitchLightState() {
  if (lights_active) {
    lights_active = false;
    if (siren_sound_) siren_sound_->Stop();
    StopLights();
  } else {
    // No light comes on yet: that waits for the next step in Lighten.
    lights_active = true;
    if (siren_sound_) siren_sound_->Play();
  }
}

void PoliceLights::Lighten() {
  if (!lights_active) return;
  ++counter_;
  // With a length of 25, the counter passes the limit on the 26th frame, and the next light takes
  // over.
  if (counter_ > lights_frame_length) {
    ++light_counter_;
    SwitchLight();
    counter_ = 0;
  }
}

void PoliceLights::SwitchLight() {
  // Wraps after the increment: with two lights, index 2 becomes 0.
  if (light_counter_ >= static_cast<int>(lights.size())) light_counter_ = 0;
  for (size_t i = 0; i < lights.size(); ++i)
    if (lights[i]) lights[i]->SetActive(static_cast<int>(i) == light_counter_);
}

void PoliceLights::Describe(TypeBuilder& t) {
  t.Field("lights", &PoliceLights::lights)
      .Field("lights_frame_length", &PoliceLights::lights_frame_length)
      .Op("SwitchLightState", &PoliceLights::SwitchLightState);
}

}  // namespace hw
