#pragma once
// Where sounds play: SDL_mixer on a sound device (or its dummy driver), or nowhere (the null
// backend of headless runs, which still keeps time so a clip ends when it would have).
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace hw {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A voice id, or -1 when it cannot play (no free channel).
  virtual int Play(const AudioClip& clip, bool loop, float volume, float pitch) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Changes the pitch of a looping voice while it plays, without a restart (an engine note that
  // follows the revs). A one-shot keeps the pitch it started with.
  virtual void SetPitch(int /*voice*/, float /*pitch*/) {}
  // Still sounding (a paused voice still counts).
  virtual bool IsPlaying(int voice) const = 0;
  // Called once per frame with the real time that passed.
  virtual void Update(double realSeconds) {}
  // Forgets the sounds it converted for playing that no voice plays now (the system is short of
  // memory); they are converted again when next played.
  virtual void DropIdleSounds() {}
  virtual std::string description() const = 0;
};

class NullAudioBackend final : public AudioBackend {
 public:
  int Play(const AudioClip& clip, bool loop, float volume, float pitch) override;
  void Stop(int voice) override { voices_.erase(voice); }
  void SetPaused(int voice, bool paused) override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  // The pitch and the volume a voice plays at now; 0 for no such voice.
  float pitchOf(int voice) const;
  float volumeOf(int voice) const;
  bool isPaused(int voice) const;
  bool IsPlaying(int voice) const override { return voices_.count(voice) > 0; }
  void Update(double realSeconds) override;
  std::string description() const override { return "null"; }

 private:
  struct Voice {
    double remaining = 0;
    bool loop = false;
    bool paused = false;
    float pitch = 1.f;
    float volume = 1.f;
  };
  std::map<int, Voice> voices_;
  int next_ = 1;
};

// SDL_mixer on the default sound device; with none, on SDL's dummy driver. Null only when even
// that fails, with `error` filled.
std::unique_ptr<AudioBackend> OpenMixerBackend(std::string* error);

}  // namespace hw
