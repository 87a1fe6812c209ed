#include <atomic>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/LoopResampler.h"
#include "platform/audio/QuietStderr.h"
#include "platform/core/Log.h"

namespace hw {

namespace {

// A looping voice whose pitch changes while it plays. SDL_mixer plays chunks at a fixed rate, so
// on the audio thread the channel's own samples are replaced, block by block, by the clip read at
// the current pitch. The mixer applies the channel's volume afterwards.
struct LivePitch {
  LivePitch(const AudioClip& clip, int rate, int deviceChannels, float startPitch)
      : reader(clip.samples, clip.channels, clip.sampleRate, rate, startPitch), channels(deviceChannels), pitch(startPitch) {}
  LoopResampler reader;  // audio thread only
  int channels;
  std::atomic<float> pitch;
  std::atomic<bool> attached{true};

  static void SDLCALL Effect(int, void* stream, int len, void* udata) {
    auto& self = *static_cast<LivePitch*>(udata);
    size_t frames = static_cast<size_t>(len) / sizeof(int16_t) / static_cast<size_t>(self.channels);
    self.reader.Fill(static_cast<int16_t*>(stream), frames, self.channels, self.pitch.load(std::memory_order_relaxed));
  }
  static void SDLCALL Done(int, void* udata) { static_cast<LivePitch*>(udata)->attached = false; }
};

class MixerBackend final : public AudioBackend {
 public:
  ~MixerBackend() override {
    for (auto& [id, v] : voices_) Detach(v);
    Mix_HaltChannel(-1);
    for (auto& [k, c] : chunks_) {
      Mix_FreeChunk(c.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(std::string* error) {
    // Where there is no sound device the system's sound library prints its search to stderr; held
    // back, it goes to the debug log, and one line of ours tells the player.
    QuietStderr quiet;
    const bool opened = TryOpen();
    const std::string probe = quiet.Release();
    if (!probe.empty()) Debug::LogDebug("audio: the sound device probe said:\n" + probe);
    if (opened) return true;
    std::string first = Mix_GetError();
    // No sound device: SDL's dummy driver keeps time without one.
    Debug::LogWarning("audio: no sound device (" + first + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (TryOpen()) return true;
    if (error) *error = std::string("audio: ") + Mix_GetError();
    return false;
  }

  int Play(const AudioClip& clip, bool loop, float volume, float pitch) override {
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return -1;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) return -1;
    Mix_Volume(ch, static_cast<int>(std::lround(std::fmax(0.f, std::fmin(1.f, volume)) * MIX_MAX_VOLUME)));
    int id = next_++;
    // A looping voice keeps its own copy of the clip, for when its pitch first changes.
    voices_[id] = {ch, chunk, loop ? std::make_shared<const AudioClip>(clip) : nullptr, pitch, nullptr};
    return id;
  }

  void Stop(int voice) override {
    if (auto it = voices_.find(voice); it != voices_.end()) {
      Detach(it->second);
      if (Owns(it->second)) Mix_HaltChannel(it->second.channel);
      voices_.erase(it);
    }
  }

  void SetPitch(int voice, float pitch) override {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !Owns(it->second)) return;
    Voice& v = it->second;
    if (!v.live) {
      // Only S16 output is rewritten; other device formats keep the pitch the voice started with.
      if (!v.loopClip || format_ != AUDIO_S16SYS || std::abs(pitch - v.startPitch) < 1e-3f) return;
      auto live = std::make_unique<LivePitch>(*v.loopClip, rate_, std::max(1, channels_), v.startPitch);
      if (!Mix_RegisterEffect(v.channel, &LivePitch::Effect, &LivePitch::Done, live.get())) return;
      v.live = std::move(live);
    }
    v.live->pitch.store(std::fmax(0.05f, pitch), std::memory_order_relaxed);
  }

  void SetPaused(int voice, bool paused) override {
    if (auto it = voices_.find(voice); it != voices_.end() && Owns(it->second)) {
      if (paused)
        Mix_Pause(it->second.channel);
      else
        Mix_Resume(it->second.channel);
    }
  }

  void SetVolume(int voice, float volume) override {
    if (auto it = voices_.find(voice); it != voices_.end() && Owns(it->second))
      Mix_Volume(it->second.channel, static_cast<int>(std::lround(std::fmax(0.f, std::fmin(1.f, volume)) * MIX_MAX_VOLUME)));
  }

  bool IsPlaying(int voice) const override {
    auto it = voices_.find(voice);
    return it != voices_.end() && Owns(it->second);
  }

  void Update(double) override {
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (Owns(it->second)) {
        ++it;
        continue;
      }
      Detach(it->second);
      it = voices_.erase(it);
    }
  }

  void DropIdleSounds() override {
    Update(0);  // voices that ended are gone first
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      const bool playing =
          std::any_of(voices_.begin(), voices_.end(), [&](const auto& v) { return v.second.chunk == it->second.chunk; });
      if (playing) {
        ++it;
        continue;
      }
      Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    }
  }

  std::string description() const override { return std::string("SDL_mixer on ") + driver_; }

 private:
  struct Voice {
    int channel;
    Mix_Chunk* chunk;
    std::shared_ptr<const AudioClip> loopClip;
    float startPitch;
    std::unique_ptr<LivePitch> live;
  };

  // Takes the live pitch off the channel before its state goes (the mixer already has when the
  // channel stopped); unregistering waits for the audio thread to leave the effect.
  static void Detach(Voice& v) {
    if (v.live && v.live->attached) Mix_UnregisterEffect(v.channel, &LivePitch::Effect);
    v.live.reset();
  }
  struct Chunk {
    Mix_Chunk* chunk;
    std::vector<Uint8> data;
  };

  bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return false;
    Mix_AllocateChannels(32);
    Mix_QuerySpec(&rate_, &format_, &channels_);
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "?";
    return true;
  }

  // A channel still plays our chunk (channels are reused once a sound ends).
  bool Owns(const Voice& v) const { return Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk; }

  Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
    int pitchKey = static_cast<int>(std::lround(pitch * 100));
    auto key = std::make_pair(clip.id, pitchKey);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;
    if (clip.samples.empty()) return nullptr;
    // Pitch by resampling: played at the device rate, a clip read as faster sounds higher.
    int srcRate = std::max(1000, static_cast<int>(std::lround(clip.sampleRate * std::fmax(0.05f, pitch))));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), srcRate, format_,
                          static_cast<Uint8>(channels_), rate_) < 0)
      return nullptr;
    Chunk c;
    size_t bytes = clip.samples.size() * 2;
    c.data.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c.data.data(), clip.samples.data(), bytes);
    cvt.buf = c.data.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    c.data.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes);
    c.chunk = Mix_QuickLoad_RAW(c.data.data(), static_cast<Uint32>(c.data.size()));
    if (!c.chunk) return nullptr;
    return (chunks_[key] = std::move(c)).chunk;
  }

  int rate_ = 44100, channels_ = 2;
  Uint16 format_ = AUDIO_S16SYS;
  std::string driver_;
  std::map<std::pair<uint64_t, int>, Chunk> chunks_;
  std::map<int, Voice> voices_;
  int next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(std::string* error) {
  auto b = std::make_unique<MixerBackend>();
  if (!b->Open(error)) return nullptr;
  return b;
}

}  // namespace hw
