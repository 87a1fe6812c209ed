// The level HUD's dialogs, time scales, progress and buttons.
#include <gtest/gtest.h>

#include <limits>

#include "LevelFixture.h"
#include "level/GameUI.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Text.h"
#include "profile/CoinsController.h"
#include "support/RecordingHost.h"
#include "support/TempAssets.h"

using namespace hw;
using namespace hw::test;

namespace {

// Wires a GameUI by hand in place of a scene file. The root stays inactive, so the component does
// not start before its fields are set and the test has prepared the profile.
struct Hud : LevelFixture {
  GameUI* ui = nullptr;
  Text* coins = nullptr;
  GameObject *layer = nullptr, *pause = nullptr, *crash = nullptr, *finish = nullptr, *finishGame = nullptr;

  Hud() {
    GameObject* root = Holder("Hud");
    ui = root->AddComponent<GameUI>();
    ui->CoinsController = root->AddComponent<CoinsController>();
    coins = Child(root, "Coins")->AddComponent<Text>();
    ui->coins_value = coins;
    // The layer and the dialogs are created active, so finding them hidden later shows that GameUI
    // hid them.
    layer = Child(root, "Layer");
    pause = Child(root, "Pause");
    crash = Child(root, "Crash");
    finish = Child(root, "Finish");
    finishGame = Child(root, "FinishGame");
    ui->dialogs_gui = layer;
    ui->pause_dialog = pause;
    ui->crash_dialog = crash;
    ui->finish_dialog = finish;
    ui->finish_game_dialog = finishGame;
  }
  // Call this after filling the store: the component wakes with its root and starts in the frame
  // that follows.
  void Start() {
    engine.Find("Hud")->SetActive(true);
    engine.RunFrames(1);
  }
  float scale() { return engine.time().timeScale(); }
  void Back() {
    // The key press is only queued here; the frame below lets the HUD react to it.
    engine.injectedInput()->PressBack();
    engine.RunFrames(1);
  }
};

}  // namespace

TEST(GameUI, StartShowsCoinsHidesDialogsAndRunsAtNormalSpeed) {
  Hud f;
  // A negative balance must be shown as it is, not raised to 0.
  f.store.SetInt("coins", -35);
  // Time scale and audio pause belong to the engine, so a new level can inherit them from the one
  // before. The test sets both to a paused state to see that the start resets them.
  f.engine.time().SetTimeScale(0.01f);
  AudioListener::SetPause(f.engine, true);
  f.Start();
  EXPECT_EQ(f.coins->text, "-35");
  for (GameObject* d : {f.layer, f.pause, f.crash, f.finish, f.finishGame}) EXPECT_FALSE(d->activeSelf());
  EXPECT_FALSE(f.ui->dialog_showing);
  EXPECT_FLOAT_EQ(f.scale(), 1.f);
  EXPECT_FALSE(AudioListener::pause(f.engine));
  EXPECT_EQ(GameUI::instance(f.engine), f.ui);
}

TEST(GameUI, BackKeyPausesOnceAndResumeRestoresEverything) {
  Hud f;
  f.Start();
  f.Back();
  EXPECT_TRUE(f.pause->activeSelf());
  EXPECT_TRUE(f.layer->activeSelf());
  // Close to a stop but not zero.
  EXPECT_FLOAT_EQ(f.scale(), 0.01f);
  EXPECT_TRUE(AudioListener::pause(f.engine));
  f.Back();  // does not close the pause dialog
  EXPECT_TRUE(f.pause->activeSelf());
  // A crash on top of the pause dialog: both shown, a tenth of the speed, audio still paused.
  f.ui->CrashDialogShow();
  EXPECT_TRUE(f.crash->activeSelf());
  EXPECT_TRUE(f.pause->activeSelf());
  // The dialog shown last sets the speed: the crash raises it from 0.01 to 0.1.
  EXPECT_FLOAT_EQ(f.scale(), 0.1f);
  EXPECT_TRUE(AudioListener::pause(f.engine));
  // One resume closes both dialogs, whatever the order in which they were opened.
  f.ui->ResumeClick();
  for (GameObject* d : {f.layer, f.pause, f.crash}) EXPECT_FALSE(d->activeSelf());
  EXPECT_FLOAT_EQ(f.scale(), 1.f);
  EXPECT_FALSE(AudioListener::pause(f.engine));
  EXPECT_FALSE(f.ui->dialog_showing);
}

TEST(GameUI, BackKeyDoesNothingUnderTheCrashOrFinishDialogs) {
  Hud f;
  f.Start();
  f.ui->CrashDialogShow();
  f.Back();
  EXPECT_FALSE(f.pause->activeSelf());
  // Had the key opened the pause dialog, the speed would have dropped to 0.01.
  EXPECT_FLOAT_EQ(f.scale(), 0.1f);
  // Shown on top of the crash dialog without a resume between, so the speed goes from 0.1 to 0.05.
  f.ui->FinishDialogShow("");
  f.Back();
  EXPECT_FALSE(f.pause->activeSelf());
  EXPECT_FLOAT_EQ(f.scale(), 0.05f);
}

TEST(GameUI, OnlyANonEmptyFinishTextAdvancesTheFurthestLevel) {
  Hud f;
  f.store.SetInt("level_current_reach", 3);
  f.Start();
  f.ui->FinishDialogShow("");
  // An empty text still shows the dialog but leaves the stored level at 3.
  EXPECT_EQ(f.store.GetInt("level_current_reach", 0), 3);
  f.ui->FinishDialogShow("Level  finish  bonus:  10");
  EXPECT_EQ(f.store.GetInt("level_current_reach", 0), 4);
  f.ui->FinishGameDialogShow("Level  finish  bonus:  10");
  // The dialog for the end of the game leaves the level at 4, even with a text that is not empty.
  EXPECT_EQ(f.store.GetInt("level_current_reach", 0), 4);

  // At the 32-bit limit the furthest level stays put instead of wrapping to -2147483648.
  f.store.SetInt("level_current_reach", std::numeric_limits<int32_t>::max());
  f.ui->FinishDialogShow("Level  finish  bonus:  10");
  EXPECT_EQ(f.store.GetInt("level_current_reach", 0), std::numeric_limits<int32_t>::max());
}

TEST(GameUI, LeavingTellsTheHostThenLoadsTheScene) {
  // Each row names a button handler through a member pointer, so one body covers all three
  // buttons. Only NextLevelClick changes the selected level, from 4 to 5.
  struct Case {
    void (GameUI::*click)();
    const char* scene;
    int selectedBefore, selectedAfter;
  } cases[] = {
      {&GameUI::RestartClick, "Scene", 4, 4},
      {&GameUI::MainMenuClick, "Menu", 4, 4},
      {&GameUI::NextLevelClick, "Scene", 4, 5},
      // The next level after the 32-bit limit stays there rather than wrapping negative (the
      // level scene then falls back to level 0).
      {&GameUI::NextLevelClick, "Scene", std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
  };
  for (auto& c : cases) {
    // Assets, store and engine are new for each row, so a scene or level from one click cannot
    // help the next row pass.
    TempAssets assets;
    assets.Write("scenes/Scene.json", R"({"objects": [{"name": "Level"}]})");
    assets.Write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
    MemoryProfileStore store;
    store.SetInt("selected_level", c.selectedBefore);
    Engine engine(assets.Config());
    UseProfileStore(engine, store);
    RecordingHost host({"gamebreak"});
    host.throwing.insert("gamebreak");  // a failing host call does not stop the load
    // Created active and with no dialogs or coin text assigned, so this also checks that pausing
    // and leaving work with those fields unset.
    GameObject* o = engine.CreateObject("Hud");
    GameUI* ui = o->AddComponent<GameUI>();
    engine.RunFrames(1);
    // Pausing first slows the time, so the speed of 1 checked below must come from the click.
    ui->PauseDialogShow();
    (ui->*c.click)();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.f);
    // The call is recorded although it throws, and it is made exactly once.
    EXPECT_EQ(host.calls, std::vector<std::string>{"gamebreak"});
    // Read before the next frame, so the new level is stored by the click itself and is ready when
    // the scene loads.
    EXPECT_EQ(store.GetInt("selected_level", 0), c.selectedAfter);
    // Gives a requested scene load a frame to happen before the name is checked.
    engine.RunFrames(1);
    EXPECT_EQ(engine.sceneName(), c.scene);
  }
}
