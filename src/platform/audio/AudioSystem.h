#pragma once
// The audio system of an engine (engine.services().Find<AudioSystem>()): owns the backend, keeps
// the sources' voices in step with the engine's audio pause and the player's levels, ducks the
// music under dialogs and lets the backend keep time once per frame.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMix.h"
#include "platform/core/Engine.h"

namespace hw {

class AudioSource;

class AudioSystem final : public EngineSystem {
 public:
  // A null backend is replaced by the null backend.
  AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& backend() { return *backend_; }
  // Moves every source to another backend (a null one: the null backend). Looping sounds that were
  // playing start again on the new one, held if the audio pause holds them; one-shots in flight
  // end. The windowed game opens its sound device this way after the first frame is on screen,
  // so the device's start-up time falls in the loading scene's wait.
  void ReplaceBackend(std::unique_ptr<AudioBackend> next);

  void EndOfFrame() override;  // the backend keeps time once per frame
  // Short of memory or ending: the clips and converted sounds that nothing plays or holds go.
  void OnAppEvent(AppEvent event) override;

  // The player's levels: sounds that are playing take new levels at once, later ones start at them.
  void SetMix(const AudioMix& mix);
  const AudioMix& mix() const { return mix_; }

  // Music under a dialog: while anything asks for it (MusicDuck), the music glides down to
  // kDuckLevel over kDuckSeconds of real time, and back up the same way when the last asker
  // goes. Real time, because the pause dialog slows the game to a hundredth of its speed.
  static constexpr float kDuckLevel = 0.3f;
  static constexpr double kDuckSeconds = 0.4;
  void AddDuck(const void* asker);
  void RemoveDuck(const void* asker);
  float duck() const { return duck_; }  // kDuckLevel..1, the music's share now

  // What the mixer is given for a source: its own volume times its group's level, and for
  // music the duck.
  float MixerVolume(const AudioSource& s) const;

  // Used by AudioSource and AudioListener.
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);
  void ApplyPause(bool paused);

 private:
  void GlideDuck(double realSeconds);
  void SendVolumes(bool musicOnly);

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  AudioMix mix_;
  std::vector<const void*> duckers_;
  float duck_ = 1.f;
};

}  // namespace hw
