/*
 * Keeps time for voices without making any sound: Play sets a countdown, Update runs it down and
 * erases finished voices. Unknown ids are ignored, or read as 0 or false.
 */
#include "platform/audio/AudioBackend.h"

namespace hw {

int NullAudioBackend::Play(const AudioClip& clip, bool loop, float volume, float pitch) {
  int id = next_++;
  // A 2 s clip at pitch 2 lasts 1 s; the 0.01 floor avoids dividing by zero or a negative pitch.
  voices_[id] = {clip.length() / static_cast<double>(pitch > 0.01f ? pitch : 0.01f), loop, false, pitch, volume};
  return id;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float NullAudioBackend::volumeOf(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.f : it->second.volume;
}

bool NullAudioBackend::isPaused(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

void NullAudioBackend::SetPaused(int voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::SetPitch(int voice, float pitch) {
  // A one-shot's length was fixed at Play, so its pitch stays too.
  if (auto it = voices_.find(voice); it != voices_.end() && it->second.loop) it->second.pitch = pitch;
}

float NullAudioBackend::pitchOf(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.f : it->second.pitch;
}

void NullAudioBackend::Update(double dt) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // Paused voices keep their remaining time, and loops never run out.
    if (!v.paused && !v.loop) v.remaining -= dt;
    it = (!v.loop && v.remaining <= 0) ? voices_.erase(it) : std::next(it);
  }
}

}  // namespace hw
