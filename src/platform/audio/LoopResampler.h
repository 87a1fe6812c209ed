#pragma once
// Reads a looping clip at a pitch that may change from block to block, for voices whose pitch
// follows the game (an engine note). Linear interpolation; within one block the pitch eases from
// the last block's to the new one, so a change never steps. Plain C++: the mixer backend runs it
// on the audio thread.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hw {

class LoopResampler {
 public:
  // `clipRate` and `outRate` in samples per second per channel.
  LoopResampler(std::vector<int16_t> samples, int clipChannels, int clipRate, int outRate, float startPitch);

  // Fills `frames` frames of `outChannels` interleaved samples, ending at `pitch`. A mono clip
  // feeds every output channel; a stereo clip feeds the first two (and the second the rest).
  void Fill(int16_t* out, size_t frames, int outChannels, float pitch);

  double position() const { return phase_; }  // in clip frames, 0..length

 private:
  std::vector<int16_t> samples_;
  int channels_;
  size_t frames_;
  double step_;  // clip frames per output frame at pitch 1
  float applied_;
  double phase_ = 0.0;
};

}  // namespace hw
