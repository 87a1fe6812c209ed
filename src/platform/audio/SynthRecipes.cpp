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

namespace {

// A piece of music on a grid of beats. Every note is rendered whole and a tail that runs past the
// end is added to the start, so the loop point is heard exactly as the music would go on: no seam
// to cross-fade and no click.
class LoopedTune {
 public:
  LoopedTune(int beatsPerMinute, int beats)
      : framesPerBeat_(kRate * 60 / beatsPerMinute), v_(static_cast<size_t>(framesPerBeat_) * static_cast<size_t>(beats)) {}

  // `voice(t)` gives the note's sound at t seconds after its start, for `seconds`.
  template <typename Voice>
  void Add(double beat, double seconds, Voice voice) {
    const size_t start = static_cast<size_t>(std::lround(beat * framesPerBeat_));
    for (size_t i = 0; i < Frames(seconds); ++i) v_[(start + i) % v_.size()] += voice(static_cast<double>(i) / kRate);
  }
  double beatSeconds() const { return static_cast<double>(framesPerBeat_) / kRate; }
  std::vector<int16_t> Finish(double peak) const { return Normalised(v_, peak); }

 private:
  int framesPerBeat_;
  std::vector<double> v_;
};

double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Rises over `attack` and falls to nothing at `length`, so a note never ends on a jump.
double Envelope(double t, double attack, double length, double release) {
  return std::min(1.0, t / attack) * std::clamp((length - t) / release, 0.0, 1.0);
}

// A plucked string or bell: a sharp start and a decay; `brightness` weighs the overtones.
auto Pluck(double hz, double decay, double brightness) {
  return [=](double t) {
    double tone = std::sin(kTwoPi * hz * t) + brightness * std::sin(kTwoPi * 2 * hz * t) +
                  brightness * brightness * std::sin(kTwoPi * 3 * hz * t);
    return tone * std::exp(-t / decay) * Envelope(t, 0.003, 6 * decay, decay);
  };
}

// C, A minor, F, G: the chord tones of each bar, lowest first.
constexpr int kChords[4][3] = {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}};

}  // namespace

std::vector<int16_t> MenuMusic() {
  LoopedTune tune(100, 32);
  const double bar = 4 * tune.beatSeconds();
  for (int b = 0; b < 8; ++b) {
    const int* chord = kChords[b % 4];
    for (int n = 0; n < 3; ++n) {
      const double hz = Hz(chord[n] + 12);
      tune.Add(b * 4, bar, [=](double t) {
        return 0.22 * (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2 * hz * t)) * Envelope(t, 0.35, bar, 0.4);
      });
    }
    tune.Add(b * 4, 0.9 * bar / 2, Pluck(Hz(chord[0] - 12), 0.35, 0.4));
    tune.Add(b * 4 + 2, 0.9 * bar / 2, Pluck(Hz(chord[0] - 12), 0.35, 0.4));
    // The arpeggio climbs the chord two octaves up on every half beat, then turns back.
    constexpr int kOrder[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int e = 0; e < 8; ++e) tune.Add(b * 4 + e * 0.5, 1.2, Pluck(Hz(chord[kOrder[e]] + 24), 0.2, 0.2));
  }
  return tune.Finish(0.3);
}

std::vector<int16_t> DrivingMusic() {
  LoopedTune tune(120, 32);
  Lcg rng;
  for (int beat = 0; beat < 32; ++beat) {
    // A drum on every beat: a thump whose pitch falls fast.
    tune.Add(beat, 0.35, [](double t) {
      return 0.9 * std::sin(kTwoPi * (50 * t + 70 * 0.04 * (1 - std::exp(-t / 0.04)))) * Envelope(t, 0.002, 0.35, 0.2);
    });
    // A hi-hat between the beats; its noise is drawn once, so every run sounds the same.
    std::vector<double> hiss(Frames(0.08));
    for (double& h : hiss) h = rng.Next();
    tune.Add(beat + 0.5, 0.08, [hiss](double t) {
      size_t i = std::min(hiss.size() - 1, static_cast<size_t>(t * kRate));
      return 0.25 * hiss[i] * std::exp(-t / 0.015) * Envelope(t, 0.001, 0.08, 0.03);
    });
  }
  for (int b = 0; b < 8; ++b) {
    const int* chord = kChords[b % 4];
    for (int e = 0; e < 8; ++e) tune.Add(b * 4 + e * 0.5, 0.3, Pluck(Hz(chord[0] - 12 + (e % 4 == 3 ? 12 : 0)), 0.09, 0.7));
    // The lead: a short phrase over the chord, answered higher in the second half of the tune.
    constexpr int kPhrase[6] = {2, 1, 0, 1, 2, 2};
    constexpr double kWhen[6] = {0, 1, 1.5, 2, 2.5, 3};
    const int lift = b < 4 ? 24 : 36;
    for (int n = 0; n < 6; ++n) tune.Add(b * 4 + kWhen[n], 0.6, Pluck(Hz(chord[kPhrase[n]] + lift), 0.12, 0.5));
  }
  return tune.Finish(0.3);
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

std::vector<int16_t> Thud() {
  // The knock's pitch falls from 110 Hz to 55 Hz as it dies, the way a panel's ring sinks; the grit
  // is over in a few milliseconds, the knock in a quarter of a second.
  std::vector<double> v(Frames(0.3));
  Lcg rng;
  double phase = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    phase += kTwoPi * (55.0 + 55.0 * std::exp(-t / 0.04)) / kRate;
    double attack = std::min(1.0, t / 0.002);
    double fadeOut = std::clamp((0.3 - t) / 0.03, 0.0, 1.0);
    double knock = (std::sin(phase) + 0.35 * std::sin(2.7 * phase)) * std::exp(-t / 0.07);
    double grit = rng.Next() * std::exp(-t / 0.006);
    v[i] = (knock + 0.5 * grit) * attack * fadeOut;
  }
  return Normalised(v, 0.45);
}

}  // namespace hw::synth
