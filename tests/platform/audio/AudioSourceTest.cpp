// Audio sources and the global pause, with the null backend (keeps time) and SDL_mixer's dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "MakeSource.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MusicDuck.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/AssetFiles.h"

namespace hw {
namespace {

// Plays sources on an Engine, moves its time on with RunFor or RunFrames, and checks what the
// sources and the backend report. A test builds its Engine first and the AudioSystem second, so
// the system is destroyed before the engine it was given. Source then supplies a source that stays
// silent until Play. A null backend argument gives the test a NullAudioBackend, while the mixer
// test passes in a real one and another test does without an AudioSystem. The fixture holds no
// state, so tests share only what belongs to the process, such as the environment.
class AudioTest : public ::testing::Test {
 protected:
  AudioSource* Source(Engine& engine, const std::string& clip, bool loop = false) {
    return test::MakeSource(engine, clip, loop);
  }
};

TEST_F(AudioTest, NullBackendPlaysForTheClipLengthAndStops) {
  Engine engine;
  AudioSystem audio(engine, nullptr);
  AudioSource* s = Source(engine, "synth:tone:440:0.5");
  // Stops here if the clip did not load, since the timing checks below would then fail for another
  // reason.
  ASSERT_TRUE(s->clipData());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  engine.RunFor(0.4);
  EXPECT_TRUE(s->isPlaying());
  // 0.4 + 0.2 = 0.6 s, past the 0.5 s clip, so it has ended without a Stop.
  engine.RunFor(0.2);
  EXPECT_FALSE(s->isPlaying());
  // The first play ran out, so a new one is needed to show that Stop ends a sound at once, with no
  // time passing.
  s->Play();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

// The windowed game opens its sound device after the first frame: a looping engine note already
// running moves over (still held under the pause); a one-shot in flight ends; sources carry on.
TEST_F(AudioTest, ReplacingTheBackendCarriesLoopingSoundsOver) {
  Engine engine;
  AudioSystem audio(engine, nullptr);
  AudioSource* engineNote = Source(engine, "synth:tone:110:0.5", /*loop=*/true);
  AudioSource* heldNote = Source(engine, "synth:tone:220:0.5", /*loop=*/true);
  AudioSource* chime = Source(engine, "synth:tone:880:0.5");
  AudioSource* stopped = Source(engine, "synth:tone:440:0.5", /*loop=*/true);
  // Leaves one loop sounding and one held under the same pause, so the swap has to carry over both
  // states.
  engineNote->ignoreListenerPause = true;
  engineNote->Play();
  heldNote->Play();
  chime->Play();
  AudioListener::SetPause(engine, true);

  auto next = std::make_unique<NullAudioBackend>();
  // Taken before the move, because next is empty afterwards and the identity check needs the
  // address.
  NullAudioBackend* device = next.get();
  audio.ReplaceBackend(std::move(next));
  EXPECT_EQ(&audio.backend(), device);
  EXPECT_TRUE(engineNote->isPlaying());
  EXPECT_FALSE(engineNote->isPaused());
  EXPECT_TRUE(heldNote->isPaused()) << "the pause still holds what it held";
  EXPECT_FALSE(chime->isPlaying());
  // It loops but was never played: being a loop is not enough for the swap to start it.
  EXPECT_FALSE(stopped->isPlaying());

  AudioListener::SetPause(engine, false);
  EXPECT_FALSE(heldNote->isPaused());
  // The swap ended the chime, so it needs a fresh Play on the new backend; 0.2 s later it is still
  // within its 0.5 s.
  chime->Play();
  engine.RunFor(0.2);
  EXPECT_TRUE(chime->isPlaying());
  audio.ReplaceBackend(nullptr);  // back to silence: nothing dangles
  EXPECT_TRUE(engineNote->isPlaying());
}

TEST_F(AudioTest, GlobalPauseHoldsSourcesAndResumeCarriesOn) {
  Engine engine;
  AudioSystem audio(engine, nullptr);
  AudioSource* tone = Source(engine, "synth:tone:440:0.5");
  AudioSource* click = Source(engine, "synth:tone:880:0.5");
  click->ignoreListenerPause = true;
  tone->Play();
  click->Play();
  engine.RunFor(0.3);
  AudioListener::SetPause(engine, true);
  EXPECT_TRUE(tone->isPaused());
  EXPECT_FALSE(click->isPaused());
  // Engine time still runs under the pause: the click, exempt from it, had 0.2 s left and runs out
  // here, while the tone keeps its 0.2 s.
  engine.RunFor(2.0);  // held: the paused tone does not run out
  EXPECT_TRUE(tone->isPlaying());
  EXPECT_FALSE(click->isPlaying());
  // A source started during the pause begins held.
  AudioSource* late = Source(engine, "synth:beep");
  late->Play();
  EXPECT_TRUE(late->isPaused());
  AudioListener::SetPause(engine, false);
  EXPECT_FALSE(tone->isPaused());
  // The tone goes on from where it was held: 0.3 + 0.15 = 0.45 s, just short of its end.
  engine.RunFor(0.15);
  EXPECT_TRUE(tone->isPlaying());
  engine.RunFor(0.1);  // 0.3 + 0.25 > 0.5
  EXPECT_FALSE(tone->isPlaying());
}

// Music under a dialog glides down to the duck level over real time, even with the game slowed
// to a hundredth (the pause dialog); effects keep their level; two dialogs duck it once, and it
// glides back up when the last one goes.
TEST_F(AudioTest, DialogsDuckTheMusicOverRealTime) {
  Engine engine;
  AudioSystem audio(engine, nullptr);
  // The cast relies on the null argument above having produced a NullAudioBackend.
  auto& mixer = static_cast<NullAudioBackend&>(audio.backend());
  AudioSource* tune = Source(engine, "synth:tone:220:0.5", /*loop=*/true);
  tune->music = true;
  // A level other than 1 shows that the duck multiplies the source's own volume instead of
  // replacing it.
  tune->volume = 0.5f;
  AudioSource* hum = Source(engine, "synth:tone:110:0.5", /*loop=*/true);
  tune->Play();
  hum->Play();
  auto dialog = [&](const char* name) {
    GameObject* o = engine.CreateObject(name);
    o->AddComponent<MusicDuck>();
    return o;
  };
  // Asks the tune for its voice at each call and reads the volume the backend was given, not the
  // tune's volume field.
  auto heard = [&] { return mixer.volumeOf(tune->voice()); };
  const float low = AudioSystem::kDuckLevel;
  ASSERT_FLOAT_EQ(heard(), 0.5f);

  // If the glide followed game time, half of kDuckSeconds would bring it only 0.5% of the way, and
  // the halfway check below would fail.
  engine.time().SetTimeScale(0.01f);
  GameObject* pause = dialog("Pause");
  GameObject* settings = dialog("Settings");
  engine.RunFor(AudioSystem::kDuckSeconds / 2);
  // The glide is linear, so halfway is the mean of 1 and low, times the tune's 0.5. The tolerance
  // allows for whole frames.
  EXPECT_NEAR(heard(), 0.5f * (1 + low) / 2, 0.02f) << "half way down after half the glide";
  // The extra 0.02 s is a little over one 1/60 s frame, so rounding to frames cannot leave the
  // glide unfinished.
  engine.RunFor(AudioSystem::kDuckSeconds / 2 + 0.02);
  // With two dialogs up the factor is low, not low times low.
  EXPECT_FLOAT_EQ(heard(), 0.5f * low);
  EXPECT_FLOAT_EQ(mixer.volumeOf(hum->voice()), 1.f) << "effects are not ducked";
  AudioSource* later = Source(engine, "synth:tone:330:0.5", true);
  later->music = true;
  later->Play();
  EXPECT_FLOAT_EQ(mixer.volumeOf(later->voice()), low) << "music started under a dialog starts ducked";

  // One dialog goes by being deactivated and the other by being destroyed, so both ways must
  // release the duck.
  pause->SetActive(false);
  engine.RunFor(1.0);
  EXPECT_FLOAT_EQ(heard(), 0.5f * low) << "still one dialog up";
  engine.Destroy(settings);
  engine.RunFor(AudioSystem::kDuckSeconds + 0.02);
  EXPECT_FLOAT_EQ(heard(), 0.5f);
}

TEST_F(AudioTest, LoopPlaysOnAndPlayOnAwakeStartsOnce) {
  Engine engine;
  AudioSystem audio(engine, nullptr);
  GameObject* o = engine.CreateObject("Engine");
  // Inactive while it is set up, so that waking finds the clip and the loop flag already in place.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = "synth:engine";
  s->loop = true;
  o->SetActive(true);  // wakes: plays on awake
  EXPECT_TRUE(s->isPlaying());
  // The clip lasts 1 s, so a source that did not loop would have ended long before this.
  engine.RunFor(3.0);
  EXPECT_TRUE(s->isPlaying());
  o->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, BadClipsAreReportedAndNeverPlay) {
  Engine engine;
  AudioSystem audio(engine, nullptr);
  std::string error;
  // One spec has a word where a number belongs, the next a negative number, and the last names a
  // file that is not there.
  EXPECT_FALSE(AudioClip::Get("synth:tone:abc:1", FolderAssetFiles("assets"), &error));
  EXPECT_FALSE(AudioClip::Get("synth:noise:-1", FolderAssetFiles("assets"), &error));
  EXPECT_FALSE(AudioClip::Get("sounds/missing.wav", FolderAssetFiles("assets"), &error));
  EXPECT_NE(error.find("missing.wav"), std::string::npos);
  AudioSource* s = Source(engine, "sounds/missing.wav");
  // Play on a source without a usable clip does nothing, and the source does not claim to be
  // playing.
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, WavFileDecodesToItsLength) {
  // 0.25 s of 8-bit stereo at 22050 Hz: converted to 16 bits, rate and channels kept.
  const uint32_t rate = 22050, frames = rate / 4;
  // The process id keeps test runs going on side by side out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("hw_wav_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sounds");
  {
    // The enclosing block closes the stream, so the whole file is written before the clip is read.
    std::ofstream f(dir / "sounds/horn.wav", std::ios::binary);
    // Writes the bytes in the machine's own order; WAV wants little-endian, so this needs a
    // little-endian host.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // 22050 / 4 gives 5512 frames of 2 bytes, 11024 bytes of data, so this size is 11060.
    u32(36 + frames * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(8);
    f.write("data", 4);
    u32(frames * 2);
    // 8-bit WAV samples are unsigned around 128; these run from 108 to 147.
    for (uint32_t i = 0; i < frames * 2; ++i) f.put(static_cast<char>(128 + (i % 40) - 20));
  }
  std::string error;
  AudioClipPtr clip = AudioClip::Get("sounds/horn.wav", FolderAssetFiles(dir.string()), &error);
  // Removed before the assertions, so a failed one leaves no folder behind; the clip must hold its
  // own samples by now.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->sampleRate, 22050);
  // 5512 frames last 0.24998 s, because the division dropped half a frame.
  EXPECT_NEAR(clip->length(), 0.25, 1e-3);
}

TEST_F(AudioTest, WithoutAnAudioSystemSourcesKeepTheirOwnState) {
  Engine engine;
  AudioSource* s = Source(engine, "synth:beep");
  // With nothing to keep time, the playing state comes from Play and Stop alone.
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, MixerOnTheDummyDriver) {
  // Has to be set before the backend opens, and stays set for the rest of the process.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto backend = OpenMixerBackend(&error);
  ASSERT_TRUE(backend) << error;
  EXPECT_NE(backend->description().find("dummy"), std::string::npos);
  Engine engine;
  AudioSystem audio(engine, std::move(backend));
  // Five seconds, so the tone cannot run out while the checks are made.
  AudioSource* s = Source(engine, "synth:tone:440:5", /*loop=*/false);
  AudioSource* hum = Source(engine, "synth:engine", /*loop=*/true);
  hum->pitch = 1.5f;
  s->Play();
  hum->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(hum->isPlaying());
  AudioListener::SetPause(engine, true);
  EXPECT_TRUE(s->isPaused());
  EXPECT_TRUE(s->isPlaying());
  AudioListener::SetPause(engine, false);
  EXPECT_FALSE(s->isPaused());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(hum->isPlaying());
  engine.RunFrames(2);
  EXPECT_TRUE(hum->isPlaying());
}

}  // namespace
}  // namespace hw
