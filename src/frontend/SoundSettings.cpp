/*
 * Carries the settings dialog's levels between the profile, the mixer and the controls. The
 * profile is the shared state: a change handler writes it first, then ApplyStored reads it back
 * and hands the whole mix over, so mixer and controls can't work from separate copies.
 */
#include "frontend/SoundSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

namespace {

// NaN passes through std::clamp unchanged, so it is caught first. 1.4 gives 1, -0.2 gives 0, and
// NaN or either infinity gives 1.
float Level(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f; }

float ReadLevel(Engine& engine, std::string_view key) { return Level(ProfileStoreOf(engine).GetFloat(key, 1.f)); }

}  // namespace

AudioMix SoundSettings::Stored(Engine& engine) {
  return {.effects = ReadLevel(engine, keys::kEffectsVolume),
          .music = ReadLevel(engine, keys::kMusicVolume),
          .muted = profile::ReadInt(engine, keys::kMuted) == 1};
}

void SoundSettings::ApplyStored(Engine& engine) {
  // Without an audio system the stored levels simply wait in the profile.
  if (auto* audio = engine.services().Find<AudioSystem>()) audio->SetMix(Stored(engine));
}

void SoundSettings::Start() {
  ApplyStored(engine());
  Refresh();
}

// The sliders are set without notifying, so showing a level can't run a change handler and store
// it again.
void SoundSettings::Refresh() {
  const AudioMix mix = Stored(engine());
  if (effects_slider) effects_slider->SetValueWithoutNotify(mix.effects);
  if (music_slider) music_slider->SetValueWithoutNotify(mix.music);
  if (mute_label) mute_label->text = mix.muted ? "Sound off" : "Sound on";
}

void SoundSettings::EffectsVolumeChange(float value) {
  profile::WriteFloat(engine(), keys::kEffectsVolume, Level(value));
  ApplyStored(engine());
}

void SoundSettings::MusicVolumeChange(float value) {
  profile::WriteFloat(engine(), keys::kMusicVolume, Level(value));
  ApplyStored(engine());
}

void SoundSettings::ToggleMute() {
  // Flips the stored flag, not the label. The two volumes stay untouched, so unmuting brings them
  // back.
  profile::WriteInt(engine(), keys::kMuted, Stored(engine()).muted ? 0 : 1);
  ApplyStored(engine());
  Refresh();
}

void SoundSettings::Describe(TypeBuilder& t) {
  t.Field("effects_slider", &SoundSettings::effects_slider)
      .Field("music_slider", &SoundSettings::music_slider)
      .Field("mute_label", &SoundSettings::mute_label)
      .Op("EffectsVolumeChange", &SoundSettings::EffectsVolumeChange)
      .Op("MusicVolumeChange", &SoundSettings::MusicVolumeChange)
      .Op("ToggleMute", &SoundSettings::ToggleMute)
      .Op("Refresh", &SoundSettings::Refresh);
}

}  // namespace hw
