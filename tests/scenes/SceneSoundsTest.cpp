// The shipped scenes' sounds: the chosen truck's engine note, and one click source that every
// button of a scene plays, heard under the level's pause dialog too; the music, ducked under dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneHarness.h"
#include "frontend/ControlsPage.h"
#include "level/EngineSound.h"
#include "level/GameUI.h"
#include "level/TyreScreech.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"

using namespace hw;
using namespace hw::test;

namespace {

// Both lookups return null for a missing object as well as for one without the component, so a
// failed null check alone doesn't tell which it was.
struct SceneSounds : SceneHarness {
  AudioSource* SourceAt(const std::string& path) {
    GameObject* o = engine.Find(path);
    return o ? o->GetComponent<AudioSource>() : nullptr;
  }
  Button* ButtonAt(const std::string& path) {
    GameObject* o = engine.Find(path);
    return o ? o->GetComponent<Button>() : nullptr;
  }
};

}  // namespace

TEST(SceneSounds, TheChosenTruckRunsItsEngineAndThePauseDialogHoldsItButNotItsClicks) {
  SceneSounds s;
  // The profile is filled before the load, since the scene comes up with the truck chosen there.
  s.store.SetInt("firstrun", 1);
  s.store.SetInt("selected_level", 2);  // no tutorial
  s.store.SetInt("selected_vehicle", 2);  // the police truck
  s.Load("Scene");
  s.engine.RunFrames(2);
  // All five trucks are in the scene whichever is chosen, so each must carry its sound components
  // while only index 2 has its note playing.
  for (int i = 0; i < 5; ++i) {
    std::string truck = "Vehicles/Truck" + std::to_string(i);
    AudioSource* note = s.SourceAt(truck + "/EngineNote");
    ASSERT_NE(note, nullptr) << truck;
    EXPECT_EQ(note->isPlaying(), i == 2) << truck << ": only the chosen truck sounds";
    ASSERT_NE(s.engine.Find(truck)->GetComponent<EngineSound>(), nullptr);
    ASSERT_NE(s.engine.Find(truck)->GetComponent<TyreScreech>(), nullptr);
  }
  AudioSource* note = s.SourceAt("Vehicles/Truck2/EngineNote");
  AudioSource* siren = s.SourceAt("Vehicles/Truck2");
  AudioSource* click = s.SourceAt("HUD/UiClick");
  ASSERT_NE(click, nullptr);
  // No control has been touched yet, so the note should sit within 0.05 of the truck's own idle
  // pitch.
  EXPECT_NEAR(note->pitch, s.engine.Find("Vehicles/Truck2")->GetComponent<EngineSound>()->idlePitch, 0.05f);
  EXPECT_FALSE(s.SourceAt("Vehicles/Truck2/TyreSqueal")->isPlaying());

  // The siren is the source on the truck object itself, apart from the engine note on its child.
  // This one press must start both the siren and the click.
  s.ButtonAt("HUD/LightsButton")->Click();
  EXPECT_TRUE(siren->isPlaying()) << "the siren has a sound";
  EXPECT_TRUE(click->isPlaying());
  s.engine.RunFrames(10);

  s.ButtonAt("HUD/PauseButton")->Click();
  // No frame runs between the press and these checks, so the pause has to take hold within the
  // click call itself. The flag covers the whole engine, yet the click source must play on through
  // it.
  ASSERT_TRUE(AudioListener::pause(s.engine));
  EXPECT_TRUE(note->isPaused());
  EXPECT_TRUE(siren->isPaused());
  EXPECT_TRUE(click->isPlaying());
  EXPECT_FALSE(click->isPaused());

  // Resuming must leave the note both unpaused and still playing; a note that had been stopped
  // would fail the second check.
  s.ButtonAt("HUD/PauseDialog/Resume")->Click();
  EXPECT_FALSE(AudioListener::pause(s.engine));
  EXPECT_FALSE(note->isPaused());
  EXPECT_TRUE(note->isPlaying());
  EXPECT_TRUE(click->isPlaying());

  // The chime is wired to the HUD: a bonus reported there rings it.
  AudioSource* chime = s.SourceAt("HUD/CoinChime");
  ASSERT_NE(chime, nullptr);
  // Silence beforehand shows that the chime heard below comes from the reported bonus.
  EXPECT_FALSE(chime->isPlaying());
  GameUI::instance(s.engine)->UpdateCoinsDisplay(0, "+15 Tire Burn Bonus");
  EXPECT_TRUE(chime->isPlaying());
}

TEST(SceneSounds, EveryButtonOfTheMenuGarageAndLevelSelectClicks) {
  struct Case {
    const char* scene;
    std::vector<const char*> buttons;  // one per canvas or nested dialog
  } cases[] = {
      {"Menu", {"MenuCanvas/GiftDialogSlot/Gift/GiftButton"}},
      {"SelectLevel", {}},
      {"Garage", {}},
  };
  // Each scene gets a harness of its own, so no profile value or playing sound carries over from
  // the case before.
  for (const Case& c : cases) {
    SceneSounds s;
    s.store.SetInt("firstrun", 1);
    s.Load(c.scene);
    s.engine.RunFrames(2);
    AudioSource* click = s.SourceAt("UiClick");
    ASSERT_NE(click, nullptr) << c.scene;
    EXPECT_FALSE(click->isPlaying()) << c.scene;
    // The list is gathered in full before the first press, because a press can hide other buttons.
    // A listed button may turn up again in the sweep, which only tests it twice.
    std::vector<Button*> pressed;
    for (const char* path : c.buttons) {
      Button* b = s.ButtonAt(path);
      ASSERT_NE(b, nullptr) << c.scene << ": " << path;
      pressed.push_back(b);
    }
    // And every active button of every root canvas: each press starts the click afresh.
    for (auto& root : s.engine.roots())
      for (Button* b : root->GetComponentsInChildren<Button>())
        if (b->interactable) pressed.push_back(b);
    // Keeps the loop below from passing on nothing: with one listed path the sweep must add at
    // least one button, with none at least two.
    ASSERT_GT(pressed.size(), 1u) << c.scene;
    for (Button* b : pressed) {
      if (!b->isActiveAndEnabled()) continue;  // hidden by an earlier press
      // Without this stop, a button that plays nothing would pass on the sound left by the press
      // before it.
      click->Stop();
      b->Click();
      EXPECT_TRUE(click->isPlaying()) << c.scene << ": " << b->gameObject()->Path();
    }
  }
}

// Every dialog of the shipped scenes ducks the music, over real time: the pause dialog and the
// tutorial boxes slow the game to a hundredth, and the glide still takes well under a second.
TEST(SceneSounds, TheMusicPlaysAndDucksUnderEveryDialog) {
  struct Case {
    const char* scene;
    int level;              // the level scene's selected level
    const char* music;      // the scene's music source
    const char* opener;     // the button that opens the dialog; none: it is up from the start
    const char* dialog;     // the object that is active while the dialog is up
    bool audioPaused;       // the dialog also holds every sound
  } cases[] = {
      {"Menu", 0, "MenuMusic", "MenuCanvas/SettingsButton", "MenuCanvas/SettingsDialog", false},
      {"Menu", 0, "MenuMusic", "MenuCanvas/GiftDialogSlot/Gift/GiftButton", "MenuCanvas/GiftDialogSlot/Gift/Dialog",
       false},
      {"Scene", 2, "HUD/DrivingMusic", "HUD/PauseButton", "HUD/PauseDialog", true},
      {"Scene", 0, "HUD/DrivingMusic", nullptr, "HUD/Tutorial0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.dialog);
    SceneSounds s;
    s.store.SetInt("firstrun", 1);
    s.store.SetInt("selected_level", c.level);
    s.Load(c.scene);
    s.engine.RunFrames(2);
    auto* audio = s.engine.services().Find<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    auto& mixer = static_cast<NullAudioBackend&>(audio->backend());
    AudioSource* music = s.SourceAt(c.music);
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->music);
    ASSERT_TRUE(music->loop);
    ASSERT_TRUE(music->isPlaying());
    const float full = music->volume;
    if (c.opener) {
      EXPECT_FLOAT_EQ(mixer.volumeOf(music->voice()), full) << "no dialog, full music";
      s.ButtonAt(c.opener)->Click();
    }
    GameObject* dialog = s.engine.Find(c.dialog);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->ActiveInHierarchy());
    const double start = s.now();
    s.engine.RunFor(AudioSystem::kDuckSeconds + 0.05);
    EXPECT_LT(s.now() - start, 0.5) << "real time";
    EXPECT_FLOAT_EQ(mixer.volumeOf(music->voice()), full * AudioSystem::kDuckLevel);
    EXPECT_EQ(music->isPaused(), c.audioPaused);
    EXPECT_EQ(mixer.isPaused(music->voice()), c.audioPaused) << "silent under the audio pause";
  }
  // And the controls page on its own (it opens over the settings or the pause dialog).
  SceneSounds s;
  s.store.SetInt("firstrun", 1);
  s.Load("Menu");
  s.engine.RunFrames(2);
  auto& mixer = static_cast<NullAudioBackend&>(s.engine.services().Find<AudioSystem>()->backend());
  AudioSource* music = s.SourceAt("MenuMusic");
  s.engine.Find("MenuCanvas/ControlsPage")->GetComponent<ControlsPage>()->Show();
  s.engine.RunFor(AudioSystem::kDuckSeconds + 0.05);
  EXPECT_FLOAT_EQ(mixer.volumeOf(music->voice()), music->volume * AudioSystem::kDuckLevel);
}
