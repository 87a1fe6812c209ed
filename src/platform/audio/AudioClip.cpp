/*
 * Turns a sound name into a shared, read-only clip. Get looks the name up in a process-wide cache
 * and, on a miss, either builds the samples from a synth recipe or decodes a WAV, then keeps the
 * result. Clips it hands out carry an id from one shared counter, which the mixer backend uses
 * together with the pitch to key its converted chunks. A failure gives null and is not cached, so
 * the next Get tries again.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include <SDL.h>

#include "platform/audio/SynthRecipes.h"

namespace hw {

namespace {

// Starts at 1, so 0 stays the id of a clip that has not been numbered, such as one straight from
// LoadWav.
std::atomic<uint64_t> nextClipId{1};

// True only when the whole string is a number: "440" passes, "440Hz" and an empty string fail.
bool ParseNumber(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the end so the last part is pushed too; "synth:tone:440:2" gives four parts
  // and an empty string gives one empty part.
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == sep) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

std::shared_ptr<const AudioClip> LoadWav(const AssetFiles& assets, const std::string& file, std::string* error) {
  const std::string path = assets.Describe(file);
  std::string bytes, why;
  if (!assets.Read(file, bytes, why)) {
    if (error) *error = "cannot read sound: " + why;
    return nullptr;
  }
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 has SDL close the memory stream itself, on failure as well.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &format, &buf, &len)) {
    if (error) *error = "cannot read sound " + path + ": " + SDL_GetError();
    return nullptr;
  }
  // Converted once to 16-bit at the file's rate and channel count; the mixer resamples later.
  int channels = format.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, static_cast<Uint8>(channels),
                        format.freq) < 0) {
    SDL_FreeWAV(buf);
    if (error) *error = "unsupported sound format in " + path;
    return nullptr;
  }
  // SDL converts in place and the data may grow on the way, so the buffer needs len_mult times the
  // input size; 8-bit samples going to 16-bit need at least double.
  std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    if (error) *error = "cannot convert sound " + path;
    return nullptr;
  }
  // len_cvt is only filled in by a conversion; a file already in the wanted format keeps its own
  // length.
  int outLen = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = format.freq;
  c->channels = channels;
  c->samples.resize(static_cast<size_t>(outLen) / 2);
  std::memcpy(c->samples.data(), work.data(), c->samples.size() * 2);
  return c;
}

}  // namespace

// Part counts must match exactly, and lengths must be above 0 and at most 60 seconds, so
// "synth:tone:440:61" ends as an unknown sound. Nothing is cached here: each successful call makes
// a new clip with a new id.
std::shared_ptr<const AudioClip> AudioClip::Synthesize(const std::string& recipe, std::string* error) {
  auto parts = Split(recipe, ':');
  std::vector<int16_t> samples;
  double a = 0, b = 0;
  if (parts.size() == 2 && parts[1] == "beep") {
    samples = synth::Tone(880.0, 0.08, 0.03);
  } else if (parts.size() == 4 && parts[1] == "tone" && ParseNumber(parts[2], a) && ParseNumber(parts[3], b) && a > 0 &&
             b > 0 && b <= 60) {
    // The third argument is 0.02 but at most a quarter of the length: a 0.04 s tone gets 0.01.
    samples = synth::Tone(a, b, std::min(0.02, b / 4));
  } else if (parts.size() == 3 && parts[1] == "noise" && ParseNumber(parts[2], a) && a > 0 && a <= 60) {
    samples = synth::Noise(a);
  } else if (parts.size() == 2 && parts[1] == "engine") {
    samples = synth::EngineHum();
  } else if (parts.size() == 2 && parts[1] == "screech") {
    samples = synth::TyreSqueal();
  } else if (parts.size() == 2 && parts[1] == "siren") {
    samples = synth::Siren();
  } else if (parts.size() == 2 && parts[1] == "chime") {
    samples = synth::CoinChime();
  } else if (parts.size() == 2 && parts[1] == "click") {
    samples = synth::UiClick();
  } else if (parts.size() == 2 && parts[1] == "thud") {
    samples = synth::Thud();
  } else if (parts.size() == 2 && parts[1] == "menu_music") {
    samples = synth::MenuMusic();
  } else if (parts.size() == 2 && parts[1] == "drive_music") {
    samples = synth::DrivingMusic();
  } else {
    if (error) *error = "unknown synthesised sound '" + recipe + "'";
    return nullptr;
  }
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = synth::kRate;
  c->samples = std::move(samples);
  c->name = recipe;
  c->id = nextClipId++;
  return c;
}

namespace {
// Every clip read or made by name, kept for the next source that names it.
std::mutex clipCacheMutex;
std::map<std::string, std::shared_ptr<const AudioClip>> clipCache;
}  // namespace

// A count of 1 means the cache holds the only reference. Get takes the same lock, so it cannot
// hand out a clip while it is being dropped.
size_t AudioClip::TrimCache() {
  std::lock_guard lock(clipCacheMutex);
  return std::erase_if(clipCache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::shared_ptr<const AudioClip> AudioClip::Get(const std::string& name, const AssetFiles& assets, std::string* error) {
  // Held through the load, so two callers naming the same sound cannot both load it; other callers
  // wait meanwhile.
  std::lock_guard lock(clipCacheMutex);
  auto& cache = clipCache;
  bool synth = name.rfind("synth:", 0) == 0;
  std::string key = synth ? name : assets.Describe(name);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  if (synth) {
    clip = Synthesize(name, error);
  } else {
    auto loaded = LoadWav(assets, name, error);
    if (loaded) {
      // LoadWav returns a const clip, so the name and id go on a copy.
      auto c = std::make_shared<AudioClip>(*loaded);
      c->name = name;
      c->id = nextClipId++;
      clip = c;
    }
  }
  if (clip) cache[key] = clip;
  return clip;
}

}  // namespace hw
