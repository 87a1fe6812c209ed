#include "platform/audio/SynthRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hw::synth {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

int16_t ToSample(double v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)); }

size_t Frames(double seconds) { return static_cast<size_t>(seconds * kRate); }

// A fixed random sequence, so every run of the game sounds the same.
struct Lcg {
  uint32_t x = 12345;
  double Next() {  // -1..1
    x = x * 1664525u + 1013904223u;
    return static_cast<double>(x >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
};

// Scales to a peak of `peak` (0..1 of full scale).
std::vector<int16_t> Normalised(const std::vector<double>& v, double peak) {
  double top = 1e-9;
  for (double s : v) top = std::max(top, std::abs(s));
  std::vector<int16_t> out(v.size());
  for (size_t i = 0; i < v.size(); ++i) out[i] = ToSample(v[i] / top * peak);
  return out;
}

// Makes `v` loop seamlessly: its last `overlap` frames fade into its first ones, then are cut.
std::vector<double> LoopByCrossfade(std::vector<double> v, size_t overlap) {
  size_t keep = v.size() - overlap;
  for (size_t i = 0; i < overlap; ++i) {
    double w = static_cast<double>(i) / static_cast<double>(overlap);  // 0 -> 1 across the seam
    // Equal power, as the two halves are unrelated noise.
    v[i] = v[i] * std::sin(w * M_PI / 2) + v[keep + i] * std::cos(w * M_PI / 2);
  }
  v.resize(keep);
  return v;
}

}  // namespace

std::vector<int16_t> Tone(double hz, double seconds, double fade) {
  std::vector<int16_t> s(Frames(seconds));
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = fade > 0 ? std::clamp((seconds - t) / fade, 0.0, 1.0) : 1.0;
    s[i] = static_cast<int16_t>(std::sin(kTwoPi * hz * t) * 12000.0 * env);
  }
  return s;
}

std::vector<int16_t> Noise(double seconds) {
  std::vector<int16_t> s(Frames(seconds));
  Lcg rng;
  for (size_t i = 0; i < s.size(); ++i) {
    double env = std::min(1.0, (seconds - static_cast<double>(i) / kRate) / std::max(seconds / 2, 1e-3));
    s[i] = static_cast<int16_t>(rng.Next() * 9830.0 * env);
  }
  return s;
}

std::vector<int16_t> EngineHum() {
  // Whole numbers of firing cycles (and of half-rate cycles) in the second, so the loop has no seam.
  constexpr double kFiring = 40.0;
  constexpr int kCycles = 40;
  constexpr int kHarmonics = 16;
  std::array<double, kCycles> strength{};
  Lcg rng;
  for (double& g : strength) g = 1.0 + 0.12 * rng.Next();
  std::vector<double> v(Frames(1.0));
  for (size_t i = 0; i < v.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double cycle = t * kFiring;
    // Each firing a little stronger or weaker than the last, eased from one to the next.
    int c = static_cast<int>(cycle) % kCycles;
    double f = cycle - std::floor(cycle);
    double ease = 0.5 - 0.5 * std::cos(M_PI * f);
    double gain = strength[static_cast<size_t>(c)] * (1 - ease) + strength[static_cast<size_t>((c + 1) % kCycles)] * ease;
    // The firing pulse: harmonics falling off steeply, so the note is a warm rumble, not a buzz.
    double pulse = 0;
    for (int k = 1; k <= kHarmonics; ++k) pulse += std::sin(kTwoPi * kFiring * k * t + 0.7 * k) / std::pow(k, 1.3);
    // Half the firing rate: the beat of a four-stroke's pairs of cylinders.
    double lope = 0.35 * std::sin(kTwoPi * kFiring / 2 * t);
    v[i] = (pulse + lope) * gain;
  }
  return Normalised(v, 0.42);
}

std::vector<int16_t> TyreSqueal() {
  constexpr double kSeconds = 1.0, kOverlap = 0.15;
  std::vector<double> v(Frames(kSeconds + kOverlap));
  Lcg rng;
  // A resonant band-pass (two-pole) around 1.9 kHz turns the noise into hiss with a pitch to it.
  const double centre = 1900.0, q = 6.0;
  double w0 = kTwoPi * centre / kRate, alpha = std::sin(w0) / (2 * q);
  double b0 = alpha, a0 = 1 + alpha, a1 = -2 * std::cos(w0), a2 = 1 - alpha;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double phase = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double x = rng.Next();
    double y = (b0 * x - b0 * x2 - a1 * y1 - a2 * y2) / a0;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    // The whine wavers as the rubber grips and slips.
    double hz = 1150.0 + 70.0 * std::sin(kTwoPi * 5.0 * t) + 30.0 * std::sin(kTwoPi * 1.0 * t);
    phase += kTwoPi * hz / kRate;
    double whine = std::sin(phase) + 0.3 * std::sin(2 * phase);
    v[i] = 0.55 * whine * (0.8 + 0.2 * std::sin(kTwoPi * 7.0 * t)) + 2.2 * y;
  }
  return Normalised(LoopByCrossfade(std::move(v), Frames(kOverlap)), 0.35);
}

std::vector<int16_t> Siren() {
  constexpr double kHigh = 960.0, kLow = 770.0, kGlide = 0.006;  // seconds for each change of tone
  std::vector<double> v(Frames(1.0));
  double phase = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // High for the first half, low for the second; glides centred on 0.5 s and on the loop point
    // are mirror images, so a whole loop turns whole cycles and the phase meets itself.
    double toLow = std::clamp((t - 0.5) / kGlide + 0.5, 0.0, 1.0);
    double toHigh = std::clamp((t - 1.0) / kGlide + 0.5, 0.0, 1.0) + std::clamp(t / kGlide + 0.5, 0.0, 1.0) - 1.0;
    double hz = kHigh + (kLow - kHigh) * std::clamp(toLow - toHigh, 0.0, 1.0);
    v[i] = std::sin(phase) + 0.3 * std::sin(3 * phase) + 0.12 * std::sin(5 * phase);
    phase += kTwoPi * hz / kRate;
  }
  return Normalised(v, 0.35);
}

std::vector<int16_t> CoinChime() {
  // B5 then E6, the second ringing longer; a quiet octave overtone gives them a bell's shine.
  struct Note {
    double hz, start, length;
  };
  constexpr Note notes[] = {{987.77, 0.0, 0.12}, {1318.51, 0.08, 0.4}};
  std::vector<double> v(Frames(0.5));
  for (const Note& n : notes)
    for (size_t i = Frames(n.start); i < v.size(); ++i) {
      double t = static_cast<double>(i) / kRate - n.start;
      if (t > n.length) break;
      double attack = std::min(1.0, t / 0.004);
      double decay = std::exp(-t / (n.length * 0.35)) * std::clamp((n.length - t) / 0.02, 0.0, 1.0);
      v[i] += (std::sin(kTwoPi * n.hz * t) + 0.25 * std::sin(kTwoPi * 2 * n.hz * t)) * attack * decay;
    }
  return Normalised(v, 0.4);
}

std::vector<int16_t> UiClick() {
  std::vector<double> v(Frames(0.035));
  Lcg rng;
  for (size_t i = 0; i < v.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double attack = std::min(1.0, t / 0.001);
    v[i] = (std::sin(kTwoPi * 1500.0 * t) * std::exp(-t / 0.008) + 0.3 * rng.Next() * std::exp(-t / 0.002)) * attack;
  }
  return Normalised(v, 0.3);
}

}  // namespace hw::synth
