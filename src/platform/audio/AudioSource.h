#pragma once
// Plays a clip (see AudioClip.h for the names), once or looping, at a volume and pitch. Plays on
// wake when asked. Works the same with or without a sound device: with no audio system the source
// only keeps its own state.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class AudioSource : public Component {
 public:
  // Scene-set.
  std::string clip;
  bool loop = false;
  float volume = 1.f;   // 0..1
  float pitch = 1.f;    // 1 is the clip's own speed
  bool playOnAwake = true;
  bool ignoreListenerPause = false;
  // A one-shot that is playing when its source goes away (switched off, or its scene unloads)
  // plays to its end, so a button's click that leaves the scene is still heard whole.
  bool finishWhenDestroyed = false;
  // Counts as music for the player's levels (AudioMix); everything else is an effect.
  bool music = false;

  void Play();
  void Stop();
  // Still sounding; a source held by the audio pause still counts as playing.
  bool isPlaying() const;
  // Held by the audio pause right now.
  bool isPaused() const;
  void SetVolume(float v);
  // The backend's id of the voice playing now, -1 when none.
  int voice() const { return voice_; }
  // Also bends a looping sound that is playing, smoothly; a one-shot takes it at its next Play.
  void SetPitch(float p);
  const AudioClipPtr& clipData() const { return clip_; }
  void SetClip(AudioClipPtr c) { clip_ = std::move(c); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder& t);

 private:
  friend class AudioSystem;
  AudioClipPtr clip_;
  int voice_ = -1;
  bool playing_ = false;  // without an audio system
  bool heldByPause_ = false;
  bool awakePlayed_ = false;
};

}  // namespace hw
