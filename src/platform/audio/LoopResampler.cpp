/*
 * Steps a fractional read position through a looping clip and blends the two frames around it. The
 * position and the last pitch carry over from one Fill to the next, so blocks join without a jump.
 */
#include "platform/audio/LoopResampler.h"

#include <algorithm>

namespace hw {

LoopResampler::LoopResampler(std::vector<int16_t> samples, int clipChannels, int clipRate, int outRate,
                             float startPitch)
    : samples_(std::move(samples)),
      channels_(std::max(1, clipChannels)),
      frames_(samples_.size() / static_cast<size_t>(channels_)),
      step_(static_cast<double>(std::max(1, clipRate)) / std::max(1, outRate)),
      applied_(std::max(0.05f, startPitch)) {}

void LoopResampler::Fill(int16_t* out, size_t frames, int outChannels, float pitch) {
  pitch = std::max(0.05f, pitch);
  size_t outCh = static_cast<size_t>(std::max(1, outChannels));
  // Silence for an empty clip; with zero frames the wrap loop below would subtract nothing and
  // never end.
  if (frames_ == 0) {
    std::fill(out, out + frames * outCh, int16_t{0});
    return;
  }
  size_t ch = static_cast<size_t>(channels_);
  for (size_t i = 0; i < frames; ++i) {
    size_t a = static_cast<size_t>(phase_);
    size_t b = a + 1 == frames_ ? 0 : a + 1;  // the loop's last frame blends into its first
    double f = phase_ - static_cast<double>(a);
    for (size_t c = 0; c < outCh; ++c) {
      size_t src = std::min(c, ch - 1);
      double va = samples_[a * ch + src], vb = samples_[b * ch + src];
      out[i * outCh + c] = static_cast<int16_t>(va + (vb - va) * f);
    }
    // From pitch 1 to 2 over four frames, p takes 1.25, 1.5, 1.75 and 2, so the block ends exactly
    // on the new pitch.
    float p = applied_ + (pitch - applied_) * static_cast<float>(i + 1) / static_cast<float>(frames);
    phase_ += step_ * static_cast<double>(p);
    while (phase_ >= static_cast<double>(frames_)) phase_ -= static_cast<double>(frames_);
  }
  applied_ = pitch;
}

}  // namespace hw
