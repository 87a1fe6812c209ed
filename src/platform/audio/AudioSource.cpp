#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <map>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

namespace {
bool gPaused = false;
std::vector<AudioSystem*>& AllSystems() {
  static std::vector<AudioSystem*> s;
  return s;
}
std::map<Engine*, AudioSystem*>& SystemsByEngine() {
  static std::map<Engine*, AudioSystem*> m;
  return m;
}
}  // namespace

// ---------------------------------------------------------------- listener

bool AudioListener::pause() { return gPaused; }

void AudioListener::SetPause(bool paused) {
  if (paused == gPaused) return;
  gPaused = paused;
  for (AudioSystem* s : AllSystems()) s->ApplyPause(paused);
}

// ---------------------------------------------------------------- system

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  AllSystems().push_back(this);
  SystemsByEngine()[&engine_] = this;
  engine_.AddSystem(this);
}

AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources_) {
    if (s->voice_ >= 0) backend_->Stop(s->voice_);
    s->voice_ = -1;
  }
  engine_.RemoveSystem(this);
  std::erase(AllSystems(), this);
  SystemsByEngine().erase(&engine_);
}

AudioSystem* AudioSystem::Of(Engine& engine) {
  auto it = SystemsByEngine().find(&engine);
  return it == SystemsByEngine().end() ? nullptr : it->second;
}

void AudioSystem::ReplaceBackend(std::unique_ptr<AudioBackend> next) {
  std::vector<AudioSource*> looping;
  for (AudioSource* s : sources_) {
    if (s->voice_ < 0) continue;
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

void AudioSystem::Render() {
  backend_->Update(engine_.time().unscaledDeltaTime());
  for (AudioSource* s : sources_)
    if (s->voice_ >= 0 && !backend_->IsPlaying(s->voice_)) {
      s->voice_ = -1;
      s->heldByPause_ = false;
    }
}

// ---------------------------------------------------------------- source

void AudioSource::Awake() {
  if (!clip_ && !clip.empty()) {
    std::string error;
    clip_ = AudioClip::Get(clip, engine().assets(), &error);
    if (!clip_) Debug::LogError(gameObject()->Path() + ": AudioSource: " + error);
  }
}

void AudioSource::OnEnable() {
  if (auto* sys = AudioSystem::Of(engine())) sys->Register(this);
  if (playOnAwake && !awakePlayed_) {
    awakePlayed_ = true;
    Play();
  }
}

void AudioSource::OnDisable() {
  if (finishWhenDestroyed && !loop && voice_ >= 0 && !heldByPause_) voice_ = -1;  // left to the backend
  Stop();
  if (auto* sys = AudioSystem::Of(engine())) sys->Unregister(this);
}

void AudioSource::OnDestroy() {
  if (auto* sys = AudioSystem::Of(engine())) sys->Unregister(this);
}

void AudioSource::Play() {
  Stop();
  if (!clip_) return;
  auto* sys = AudioSystem::Of(engine());
  if (!sys) {
    playing_ = true;
    return;
  }
  sys->Register(this);
  voice_ = sys->backend().Play(*clip_, loop, volume, pitch);
  if (voice_ >= 0 && AudioListener::pause() && !ignoreListenerPause) {
    sys->backend().SetPaused(voice_, true);
    heldByPause_ = true;
  }
}

void AudioSource::Stop() {
  playing_ = false;
  heldByPause_ = false;
  if (voice_ < 0) return;
  if (auto* sys = AudioSystem::Of(engine())) sys->backend().Stop(voice_);
  voice_ = -1;
}

bool AudioSource::isPlaying() const {
  if (voice_ < 0) return playing_;
  auto* sys = AudioSystem::Of(engine());
  return sys && sys->backend().IsPlaying(voice_);
}

bool AudioSource::isPaused() const { return isPlaying() && heldByPause_; }

void AudioSource::SetVolume(float v) {
  volume = v;
  if (voice_ >= 0)
    if (auto* sys = AudioSystem::Of(engine())) sys->backend().SetVolume(voice_, v);
}

void AudioSource::SetPitch(float p) {
  pitch = p;
  if (voice_ >= 0 && loop)
    if (auto* sys = AudioSystem::Of(engine())) sys->backend().SetPitch(voice_, p);
}

void AudioSource::Describe(TypeBuilder& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .Field("finishWhenDestroyed", &AudioSource::finishWhenDestroyed)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("SetVolume", &AudioSource::SetVolume)
      .Op("SetPitch", &AudioSource::SetPitch);
}

}  // namespace hw
