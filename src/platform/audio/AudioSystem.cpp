/*
 * Keeps the list of registered sources and passes pause, level and duck changes on to those that
 * have a voice. Once a frame it glides the duck, advances the backend and clears the voices that
 * have ended. Sources are plain pointers that the system does not own, so each must unregister
 * before it is destroyed.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"

namespace hw {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  engine_.services().Provide(this);
  engine_.AddSystem(this);
}

AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources_) {
    // Voices are stopped while the backend still exists, and the ids cleared so no source keeps
    // one that means nothing.
    if (s->voice_ >= 0) backend_->Stop(s->voice_);
    s->voice_ = -1;
  }
  engine_.RemoveSystem(this);
  engine_.services().Withdraw(this);
}

void AudioSystem::ReplaceBackend(std::unique_ptr<AudioBackend> next) {
  std::vector<AudioSource*> looping;
  for (AudioSource* s : sources_) {
    if (s->voice_ < 0) continue;
    // Asked before Stop, which ends the voice. The restart waits until the new backend is in
    // place, because Play takes its id from there; loops begin again from their start.
    if (s->loop && backend_->IsPlaying(s->voice_)) looping.push_back(s);
    backend_->Stop(s->voice_);
    s->voice_ = -1;
    s->heldByPause_ = false;
  }
  backend_ = next ? std::move(next) : std::make_unique<NullAudioBackend>();
  for (AudioSource* s : looping) s->Play();
}

void AudioSystem::Register(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void AudioSystem::Unregister(AudioSource* s) { std::erase(sources_, s); }

void AudioSystem::ApplyPause(bool paused) {
  for (AudioSource* s : sources_) {
    if (s->ignoreListenerPause || s->voice_ < 0) continue;
    backend_->SetPaused(s->voice_, paused);
    s->heldByPause_ = paused;
  }
}

void AudioSystem::SetMix(const AudioMix& mix) {
  if (mix == mix_) return;
  mix_ = mix;
  SendVolumes(false);
}

float AudioSystem::MixerVolume(const AudioSource& s) const {
  // Music at volume 0.8, level 0.5 and a full duck of 0.3 is sent as 0.12.
  return s.volume * mix_.Gain(s.music) * (s.music ? duck_ : 1.f);
}

void AudioSystem::SendVolumes(bool musicOnly) {
  for (AudioSource* s : sources_)
    if (s->voice_ >= 0 && (s->music || !musicOnly)) backend_->SetVolume(s->voice_, MixerVolume(*s));
}

void AudioSystem::AddDuck(const void* asker) {
  // An asker is listed once, so a single RemoveDuck undoes repeated calls.
  if (std::find(duckers_.begin(), duckers_.end(), asker) == duckers_.end()) duckers_.push_back(asker);
}
void AudioSystem::RemoveDuck(const void* asker) { std::erase(duckers_, asker); }

void AudioSystem::GlideDuck(double realSeconds) {
  const float target = duckers_.empty() ? 1.f : kDuckLevel;
  if (duck_ == target || !(realSeconds > 0)) return;
  // A tenth of a second moves the duck by 0.7 * 0.1 / 0.4 = 0.175. The clamp lands exactly on the
  // target, which lets the equality test above end the glide.
  const float step = static_cast<float>((1.0 - kDuckLevel) * realSeconds / kDuckSeconds);
  duck_ = duck_ < target ? std::min(target, duck_ + step) : std::max(target, duck_ - step);
  SendVolumes(true);
}

void AudioSystem::OnAppEvent(AppEvent event) {
  if (!AppShouldTrimMemory(event)) return;
  backend_->DropIdleSounds();
  AudioClip::TrimCache();
}

void AudioSystem::EndOfFrame() {
  // Real time: the duck's glide must not slow with the game under the pause dialog.
  const double realSeconds = engine_.time().unscaledDeltaTime();
  GlideDuck(realSeconds);
  backend_->Update(realSeconds);
  // Runs after Update, which may have just ended some voices.
  for (AudioSource* s : sources_)
    if (s->voice_ >= 0 && !backend_->IsPlaying(s->voice_)) {
      s->voice_ = -1;
      s->heldByPause_ = false;
    }
}

}  // namespace hw
