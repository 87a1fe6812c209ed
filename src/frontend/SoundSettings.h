#pragma once
// The sound part of the settings dialog: a slider for the effects, one for the music and a mute
// button. Each change is stored in the profile at once and heard at once.
#include "platform/audio/AudioMix.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class Engine;
class Slider;
class Text;
class TypeBuilder;

class SoundSettings : public Component {
 public:
  // Scene-set.
  Ref<Slider> effects_slider;
  Ref<Slider> music_slider;
  Ref<Text> mute_label;  // the mute button's text: "Sound on" or "Sound off"

  // Applies the stored levels and shows them.
  void Start() override;
  // Shows the stored levels without storing anything.
  void Refresh();
  void EffectsVolumeChange(float value);
  void MusicVolumeChange(float value);
  void ToggleMute();

  // The stored levels: an absent level is full volume; a stored one outside 0..1 is clamped.
  static AudioMix Stored(Engine& engine);
  // Gives the mixer the stored levels (at start, before the first sound).
  static void ApplyStored(Engine& engine);

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
