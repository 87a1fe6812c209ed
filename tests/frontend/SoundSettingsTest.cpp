// The player's sound levels: stored under the game's own keys, read back after a restart, and
// heard at once by sounds already playing and by those that start later.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "frontend/SoundSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/ScopedProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TempAssets.h"

using namespace hw;
using namespace hw::test;

namespace {

// Keeps the volume the mixer was last given for each voice.
class VolumeRecorder final : public AudioBackend {
 public:
  // A voice has an entry from Play until Stop, so the map also tells which voices are playing.
  std::map<int, float> volume;
  // Voices are numbered 1, 2, 3 and so on and a number is not used twice, so a sound that is
  // played again gets a fresh entry.
  int Play(const AudioClip&, bool, float v, float) override {
    volume[next_] = v;
    return next_++;
  }
  void Stop(int voice) override { volume.erase(voice); }
  void SetPaused(int, bool) override {}
  void SetVolume(int voice, float v) override { volume[voice] = v; }
  // A clip does not run out here: even a sound that does not loop counts as playing until Stop, so
  // a test can read its level many frames later.
  bool IsPlaying(int voice) const override { return volume.count(voice) > 0; }
  std::string description() const override { return "recorder"; }

 private:
  int next_ = 1;
};

// The sliders reach the settings only through the operation names in onValueChanged. Song is
// marked as music and starts with the scene; Click is not, so it follows the effects level, and it
// waits for Play.
constexpr const char* kScene = R"({"objects": [
  {"name": "Sound", "components": [{"type": "SoundSettings", "effects_slider": "Effects",
    "music_slider": "Music", "mute_label": "Mute"}]},
  {"name": "Effects", "components": [{"type": "Slider",
    "onValueChanged": [{"target": "Sound", "component": "SoundSettings", "op": "EffectsVolumeChange"}]}]},
  {"name": "Music", "components": [{"type": "Slider",
    "onValueChanged": [{"target": "Sound", "component": "SoundSettings", "op": "MusicVolumeChange"}]}]},
  {"name": "Mute", "components": [{"type": "Text"}]},
  {"name": "Song", "components": [{"type": "AudioSource", "clip": "synth:engine", "loop": true,
    "music": true, "volume": 0.5}]},
  {"name": "Click", "components": [{"type": "AudioSource", "clip": "synth:click", "volume": 0.8,
    "playOnAwake": false}]}]})";

// The store is declared first and so outlives the engine that uses it; the audio system is
// declared after the engine and is destroyed before it.
class SoundSettingsTest : public ::testing::Test {
 protected:
  SoundSettingsTest() {
    auto& r = TypeRegistry::Global();
    r.Register<SoundSettings>("SoundSettings");
    r.Register<Slider>("Slider");
    r.Register<Text>("Text");
    r.Register<AudioSource>("AudioSource");
    assets.Write("scenes/Sound.json", kScene);
  }

  // A fresh start of the app on the same profile.
  void Start() {
    // The audio system holds on to the engine it was built with, so it must go before the next
    // line replaces that engine.
    audio.reset();
    engine = std::make_unique<Engine>(assets.Config());
    // The profile has to be in place before the scene loads, because the settings read their
    // levels from it as they start.
    UseProfileStore(*engine, store);
    auto backend = std::make_unique<VolumeRecorder>();
    // Taken before the move below hands the backend over. The pointer does not own it and is good
    // only until the audio system is reset.
    mixer = backend.get();
    audio = std::make_unique<AudioSystem>(*engine, std::move(backend));
    ASSERT_TRUE(engine->LoadSceneNow("Sound"));
    engine->RunFrames(1);
  }
  Slider& slider(const char* name) { return *engine->Find(name)->GetComponent<Slider>(); }
  AudioSource& source(const char* name) { return *engine->Find(name)->GetComponent<AudioSource>(); }
  SoundSettings& sound() { return *engine->Find("Sound")->GetComponent<SoundSettings>(); }
  // Throws when the source's voice is not in the map, so a sound that is not playing fails the
  // test rather than passing as silent.
  float Heard(const char* name) { return mixer->volume.at(source(name).voice()); }

  MemoryProfileStore store;
  TempAssets assets;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<AudioSystem> audio;
  VolumeRecorder* mixer = nullptr;
};

}  // namespace

TEST_F(SoundSettingsTest, StoredLevelsReadBackFullWhenAbsentAndClampedWhenOutOfRange) {
  // Zero and negative numbers are real inputs in this table, so NaN marks a missing key. It does
  // not equal itself, hence the isnan checks below.
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    float effects, music;  // stored; NaN here means absent
    int muted;
    AudioMix expected;
  } cases[] = {
      {"new profile", nan, nan, 0, {1.f, 1.f, false}},
      {"stored levels", 0.25f, 0.6f, 1, {0.25f, 0.6f, true}},
      {"out of range", 1.7f, -0.5f, 0, {1.f, 0.f, false}},
      {"mute other than 1", 0.5f, 0.5f, 2, {0.5f, 0.5f, false}},
  };
  Engine engine;
  for (const Case& c : cases) {
    // A new store for each row keeps one row's keys from showing up in the next, where they may
    // have to be absent.
    MemoryProfileStore fresh;
    ScopedProfileStore use{engine, fresh};
    if (!std::isnan(c.effects)) fresh.SetFloat("haulway_effects_volume", c.effects);
    if (!std::isnan(c.music)) fresh.SetFloat("haulway_music_volume", c.music);
    // Zero leaves the key unset, so those rows also check that a missing mute key reads as not
    // muted.
    if (c.muted) fresh.SetInt("haulway_muted", c.muted);
    EXPECT_EQ(SoundSettings::Stored(engine), c.expected) << c.what;
  }
}

TEST_F(SoundSettingsTest, SliderChoicesAreStoredAtOnceAndShownAfterARestart) {
  Start();
  EXPECT_EQ(slider("Effects").value(), 1.f);
  EXPECT_EQ(slider("Music").value(), 1.f);
  slider("Effects").SetValue(0.25f);
  slider("Music").SetValue(0.5f);
  sound().ToggleMute();
  // The fallback of -1 is not a level the test sets, so a missing key cannot pass for a stored
  // one.
  EXPECT_EQ(store.GetFloat("haulway_effects_volume", -1.f), 0.25f);
  EXPECT_EQ(store.GetFloat("haulway_music_volume", -1.f), 0.5f);
  EXPECT_EQ(store.GetInt("haulway_muted", -1), 1);
  EXPECT_EQ(engine->Find("Mute")->GetComponent<Text>()->text, "Sound off");

  Start();  // a new process: a new audio system at full levels until the profile is read
  EXPECT_EQ(slider("Effects").value(), 0.25f);
  EXPECT_EQ(slider("Music").value(), 0.5f);
  EXPECT_EQ(audio->mix(), (AudioMix{0.25f, 0.5f, true}));
  EXPECT_EQ(engine->Find("Mute")->GetComponent<Text>()->text, "Sound off");
}

TEST_F(SoundSettingsTest, LevelsReachTheMixerForPlayingAndLaterSoundsAndMuteSilencesBoth) {
  Start();
  // The source's own volume times the music level: 0.5 x 1.
  EXPECT_FLOAT_EQ(Heard("Song"), 0.5f);
  slider("Music").SetValue(0.4f);  // the song is already playing
  // 0.5 x 0.4 = 0.2, without the song being started again.
  EXPECT_FLOAT_EQ(Heard("Song"), 0.2f);
  slider("Effects").SetValue(0.5f);
  source("Click").Play();  // starts after the change
  // 0.8 x 0.5 = 0.4.
  EXPECT_FLOAT_EQ(Heard("Click"), 0.4f);
  EXPECT_FLOAT_EQ(Heard("Song"), 0.2f) << "the effects level leaves the music alone";

  sound().ToggleMute();
  EXPECT_EQ(Heard("Song"), 0.f);
  EXPECT_EQ(Heard("Click"), 0.f);
  // A sound started while muted must get volume 0 from the outset, not just those that were
  // playing when mute was switched on.
  source("Click").Play();
  EXPECT_EQ(Heard("Click"), 0.f);
  sound().ToggleMute();
  // Muting leaves the two levels as they were, so the same products, 0.2 and 0.4, come back.
  EXPECT_FLOAT_EQ(Heard("Song"), 0.2f);
  EXPECT_FLOAT_EQ(Heard("Click"), 0.4f);
}
