#pragma once
// The game's built-in sounds, synthesised at 44.1 kHz mono so the game needs no sound files for
// them. Each returns the samples only; AudioClip names and caches them.
#include <cstdint>
#include <vector>

namespace hw::synth {

constexpr int kRate = 44100;

// A sine tone with a fade-out over its last `fade` seconds.
std::vector<int16_t> Tone(double hz, double seconds, double fade);
// White noise that fades out over its second half.
std::vector<int16_t> Noise(double seconds);
// One second of a low diesel engine at idle: a 40 Hz firing pulse with soft harmonics and a
// little unevenness from cycle to cycle. Loops without a seam; played faster as the revs rise.
std::vector<int16_t> EngineHum();
// One second of tyre squeal: a wavering whine over a band of hiss. Loops without a seam.
std::vector<int16_t> TyreSqueal();
// One second of a two-tone police siren, half a second on each tone. Loops without a seam.
std::vector<int16_t> Siren();
// Two rising bell notes, the sound of coins paid.
std::vector<int16_t> CoinChime();
// A short soft tick for UI buttons.
std::vector<int16_t> UiClick();
// A dull thud of metal on something solid: a falling low knock under a short burst of grit.
std::vector<int16_t> Thud();
// The menus' music: eight calm bars at 100 beats a minute (19.2 s), pads, bass and a bell
// arpeggio. Loops without a seam, like the driving music.
std::vector<int16_t> MenuMusic();
// The driving music: eight brisk bars at 120 beats a minute (16 s), drum, hi-hat, plucked bass
// and a lead.
std::vector<int16_t> DrivingMusic();

}  // namespace hw::synth
