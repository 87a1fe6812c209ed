#pragma once
// The player's sound levels: one for the effects, one for the music, and a mute over both. The
// audio system scales a source's own volume by its group's level on the way to the mixer, so a
// scene never needs to know the player's settings.
namespace hw {

struct AudioMix {
  float effects = 1.f;  // 0..1
  float music = 1.f;    // 0..1
  bool muted = false;

  float Gain(bool isMusic) const { return muted ? 0.f : isMusic ? music : effects; }
  bool operator==(const AudioMix&) const = default;
};

}  // namespace hw
