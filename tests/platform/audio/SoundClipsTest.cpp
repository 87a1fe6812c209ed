// The built-in sounds checked by their numbers (we cannot listen in a test), the live-pitch reader,
// and the source operations the game's sound design relies on.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "MakeSource.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/LoopResampler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/AssetFiles.h"

namespace hw {
namespace {

// The strength of one frequency in a stretch of samples (Goertzel), per sample.
double Strength(const std::vector<int16_t>& s, size_t from, size_t to, double hz, int rate) {
  double w = 2 * M_PI * hz / rate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
  for (size_t i = from; i < to; ++i) {
    double v = s[i] + c * s1 - s2;
    s2 = s1;
    s1 = v;
  }
  return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / static_cast<double>(to - from);
}

int Peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

int MaxStep(const std::vector<int16_t>& s) {
  int m = 0;
  for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
  return m;
}

TEST(SoundClips, BuiltInSoundsAreCleanAndLoopsHaveNoSeam) {
  struct Case {
    const char* name;
    double seconds;
    bool loops;
  } cases[] = {{"synth:engine", 1.0, true}, {"synth:screech", 1.0, true}, {"synth:siren", 1.0, true},
               {"synth:menu_music", 19.2, true}, {"synth:drive_music", 16.0, true},
               {"synth:chime", 0.5, false},
               {"synth:click", 0.035, false}, {"synth:thud", 0.3, false}};
  for (const Case& c : cases) {
    std::string error;
    auto clip = AudioClip::Get(c.name, FolderAssetFiles("assets"), &error);
    ASSERT_TRUE(clip) << c.name << ": " << error;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-3) << c.name;
    int peak = Peak(clip->samples);
    // Loud enough to hear, with headroom so several sounds together do not clip.
    EXPECT_GT(peak, 32767 / 5) << c.name;
    EXPECT_LT(peak, 32767 / 2) << c.name;
    if (c.loops) {
      const auto& s = clip->samples;
      EXPECT_LE(std::abs(s.front() - s.back()), MaxStep(s)) << c.name << ": the loop point jumps";
    } else {
      EXPECT_LT(std::abs(clip->samples.back()), 200) << c.name << ": ends in silence";
    }
  }
}

TEST(SoundClips, TheEngineIsALowNoteAndTheChimeTwoRisingOnes) {
  auto engine = AudioClip::Get("synth:engine", FolderAssetFiles("assets"));
  const auto& e = engine->samples;
  // Its strength sits in the firing note and its first harmonics, nothing shrill above 1 kHz.
  double low = Strength(e, 0, e.size(), 40, 44100) + Strength(e, 0, e.size(), 80, 44100);
  for (double hz : {1000.0, 1500.0, 2500.0, 4000.0}) EXPECT_LT(Strength(e, 0, e.size(), hz, 44100), low * 0.01) << hz;

  auto chime = AudioClip::Get("synth:chime", FolderAssetFiles("assets"));
  const auto& c = chime->samples;
  size_t early = 3000, late0 = 6600, late1 = 17600;  // 0-68 ms, then 150-400 ms
  EXPECT_GT(Strength(c, 0, early, 987.77, 44100), 20 * Strength(c, 0, early, 1318.51, 44100));
  EXPECT_GT(Strength(c, late0, late1, 1318.51, 44100), 20 * Strength(c, late0, late1, 987.77, 44100));
}

TEST(LoopResampler, ReadsFasterForAHigherPitchAndWrapsAroundTheLoop) {
  std::vector<int16_t> ramp(100);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i * 10);
  std::vector<int16_t> out(2 * 10);

  LoopResampler same(ramp, 1, 1000, 1000, 1.f);
  same.Fill(out.data(), 10, 2, 1.f);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(out[2 * i], ramp[i]);
    EXPECT_EQ(out[2 * i + 1], ramp[i]) << "a mono clip feeds both channels";
  }

  LoopResampler twice(ramp, 1, 1000, 1000, 2.f);
  twice.Fill(out.data(), 10, 2, 2.f);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(out[2 * i], ramp[2 * i]);
  EXPECT_DOUBLE_EQ(twice.position(), 20.0);
  // Ninety more frames at pitch 2 cover 180 clip frames: twice round to frame 0.
  std::vector<int16_t> more(2 * 90);
  twice.Fill(more.data(), 90, 2, 2.f);
  EXPECT_NEAR(twice.position(), 0.0, 1e-9);

  // Half the clip rate at the output's rate: halfway samples are interpolated.
  LoopResampler slow(ramp, 1, 500, 1000, 1.f);
  slow.Fill(out.data(), 3, 1, 1.f);
  EXPECT_EQ(out[1], 5);

  // A pitch change eases across the block: from 1 to 3 over 10 frames covers about 2 x 10.
  LoopResampler eased(ramp, 1, 1000, 1000, 1.f);
  eased.Fill(out.data(), 10, 1, 3.f);
  EXPECT_NEAR(eased.position(), 21.0, 1e-3);
  for (size_t i = 1; i < 10; ++i) EXPECT_GT(out[i], out[i - 1]);
}

class SourceOps : public ::testing::Test {
 protected:
  AudioSource* Source(const std::string& clip, bool loop) { return test::MakeSource(engine, clip, loop); }
  Engine engine;
  AudioSystem audio{engine, nullptr};
  NullAudioBackend& null = dynamic_cast<NullAudioBackend&>(audio.backend());
};

TEST_F(SourceOps, SetPitchBendsAPlayingLoopButNotAOneShot) {
  AudioSource* hum = Source("synth:engine", true);
  AudioSource* beep = Source("synth:beep", false);
  hum->Play();  // voice 1
  beep->Play();  // voice 2
  hum->SetPitch(1.7f);
  beep->SetPitch(1.7f);
  EXPECT_FLOAT_EQ(null.pitchOf(1), 1.7f);
  EXPECT_FLOAT_EQ(null.pitchOf(2), 1.f);
  EXPECT_FLOAT_EQ(beep->pitch, 1.7f) << "kept for its next Play";
  EXPECT_TRUE(hum->isPlaying());
}

TEST_F(SourceOps, AOneShotThatMayFinishOutlivesItsSourceButALoopNeverDoes) {
  AudioSource* click = Source("synth:click", false);
  click->finishWhenDestroyed = true;
  AudioSource* hum = Source("synth:engine", true);
  hum->finishWhenDestroyed = true;
  AudioSource* plain = Source("synth:chime", false);
  click->Play();  // voice 1
  hum->Play();    // voice 2
  plain->Play();  // voice 3
  engine.Destroy(click->gameObject());
  engine.Destroy(hum->gameObject());
  engine.Destroy(plain->gameObject());
  engine.RunFrames(1);
  EXPECT_TRUE(null.IsPlaying(1)) << "the click plays on";
  EXPECT_FALSE(null.IsPlaying(2));
  EXPECT_FALSE(null.IsPlaying(3));
  engine.RunFor(0.1);
  EXPECT_FALSE(null.IsPlaying(1)) << "and ends by itself";
}

TEST(MixerLivePitch, APitchedLoopKeepsPlayingOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto backend = OpenMixerBackend(&error);
  ASSERT_TRUE(backend) << error;
  Engine engine;
  AudioSystem audio(engine, std::move(backend));
  GameObject* o = engine.CreateObject("Engine");
  o->SetActive(false);
  auto* hum = o->AddComponent<AudioSource>();
  hum->clip = "synth:engine";
  hum->loop = true;
  o->SetActive(true);
  ASSERT_TRUE(hum->isPlaying());
  // The audio thread mixes through the live pitch meanwhile (no timing is checked).
  for (float p : {0.8f, 1.2f, 2.0f, 1.0f}) {
    hum->SetPitch(p);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  EXPECT_TRUE(hum->isPlaying());
  AudioListener::SetPause(engine, true);
  hum->SetPitch(1.5f);
  EXPECT_TRUE(hum->isPaused());
  AudioListener::SetPause(engine, false);
  hum->Stop();
  EXPECT_FALSE(hum->isPlaying());
  hum->Play();
  hum->SetPitch(1.3f);
  engine.Destroy(o);
  engine.RunFrames(1);
}

}  // namespace
}  // namespace hw
