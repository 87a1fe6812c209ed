/*
 * Ties a component's life to a voice in the audio backend. Awake resolves the clip name, OnEnable
 * registers with the audio system and may start playing, and OnDisable stops and unregisters.
 * voice_ holds the backend's id, or -1 when there is none; without an audio system, playing_ alone
 * answers isPlaying, and it stays true until Stop.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void AudioSource::Awake() {
  // A clip already given through SetClip wins over the name. After a failed load clip_ stays null
  // and Play does nothing.
  if (!clip_ && !clip.empty()) {
    std::string error;
    clip_ = AudioClip::Get(clip, engine().assets(), &error);
    if (!clip_) Debug::LogError(gameObject()->Path() + ": AudioSource: " + error);
  }
}

void AudioSource::OnEnable() {
  if (auto* sys = engine().services().Find<AudioSystem>()) sys->Register(this);
  // awakePlayed_ is never reset, so switching the object off and on again does not replay the
  // sound.
  if (playOnAwake && !awakePlayed_) {
    awakePlayed_ = true;
    Play();
  }
}

void AudioSource::OnDisable() {
  // With voice_ forgotten, the Stop below does not reach the backend and the one-shot plays out. A
  // voice held by the pause is stopped instead, as no source would be left to resume it.
  if (finishWhenDestroyed && !loop && voice_ >= 0 && !heldByPause_) voice_ = -1;  // left to the backend
  Stop();
  if (auto* sys = engine().services().Find<AudioSystem>()) sys->Unregister(this);
}

void AudioSource::OnDestroy() {
  if (auto* sys = engine().services().Find<AudioSystem>()) sys->Unregister(this);
}

void AudioSource::Play() {
  // Ends the previous voice first, so a source tracks one voice at most.
  Stop();
  if (!clip_) return;
  auto* sys = engine().services().Find<AudioSystem>();
  if (!sys) {
    playing_ = true;
    return;
  }
  sys->Register(this);
  voice_ = sys->backend().Play(*clip_, loop, sys->MixerVolume(*this), pitch);
  // ApplyPause only reaches voices that exist when the pause changes, so one started during a
  // pause has to be held here.
  if (voice_ >= 0 && AudioListener::pause(engine()) && !ignoreListenerPause) {
    sys->backend().SetPaused(voice_, true);
    heldByPause_ = true;
  }
}

void AudioSource::Stop() {
  playing_ = false;
  heldByPause_ = false;
  if (voice_ < 0) return;
  if (auto* sys = engine().services().Find<AudioSystem>()) sys->backend().Stop(voice_);
  voice_ = -1;
}

bool AudioSource::isPlaying() const {
  if (voice_ < 0) return playing_;
  auto* sys = engine().services().Find<AudioSystem>();
  return sys && sys->backend().IsPlaying(voice_);
}

bool AudioSource::isPaused() const { return isPlaying() && heldByPause_; }

void AudioSource::SetVolume(float v) {
  volume = v;
  if (voice_ >= 0)
    if (auto* sys = engine().services().Find<AudioSystem>()) sys->backend().SetVolume(voice_, sys->MixerVolume(*this));
}

void AudioSource::SetPitch(float p) {
  pitch = p;
  if (voice_ >= 0 && loop)
    if (auto* sys = engine().services().Find<AudioSystem>()) sys->backend().SetPitch(voice_, p);
}

void AudioSource::Describe(TypeBuilder& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .Field("finishWhenDestroyed", &AudioSource::finishWhenDestroyed)
      .Field("music", &AudioSource::music)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("SetVolume", &AudioSource::SetVolume)
      .Op("SetPitch", &AudioSource::SetPitch);
}

}  // namespace hw
