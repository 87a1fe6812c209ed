#pragma once
// A sound in memory: 16-bit mono or stereo samples at a rate, decoded from a WAV file or
// synthesised from a name:
//   "synth:beep"                 a short 880 Hz blip
//   "synth:tone:HZ:SECONDS"      a sine tone
//   "synth:noise:SECONDS"        white noise (splashes, crashes)
//   "synth:engine"               a one-second loopable low engine note (idle; pitch it up for revs)
//   "synth:screech"              a one-second loopable tyre squeal
//   "synth:siren"                a one-second loopable two-tone police siren
//   "synth:chime"                two rising notes: coins paid
//   "synth:click"                a short soft tick: UI buttons
//   "synth:thud"                 a dull knock: a truck hitting something
//   "synth:menu_music"           the menus' tune, a seamless loop
//   "synth:drive_music"          the driving tune, a seamless loop
// Anything else is a WAV path under the assets folder ("sounds/horn.wav").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AssetFiles.h"

namespace hw {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved
  uint64_t id = 0;

  double length() const {
    return samples.empty() ? 0.0 : static_cast<double>(samples.size()) / channels / sampleRate;
  }

  // Cached by name; null with `error` filled when the file cannot be read or the name is unknown.
  static std::shared_ptr<const AudioClip> Get(const std::string& name, const AssetFiles& assets,
                                              std::string* error = nullptr);
  // Forgets the cached clips that nothing else holds (the system is short of memory); a later Get
  // reads or makes them again. Returns how many were dropped.
  static size_t TrimCache();
  static std::shared_ptr<const AudioClip> Synthesize(const std::string& recipe, std::string* error = nullptr);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace hw
