/*
 * Opens and closes the level's dialogs and keeps the game's speed in step with them. Start puts
 * the level in its running state: dialogs hidden, time scale 1, sound on. Each dialog goes through
 * ShowDialog, which sets dialog_showing, and then picks its own time scale; while that flag is
 * set, the back key and the pause button do nothing. Buttons that leave the level restore the
 * scale before Leave calls the host and loads a scene.
 */
#include "level/GameUI.h"

#include "level/PoliceLights.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Animation.h"
#include "platform/ui/Text.h"
#include "profile/ClampedInt.h"
#include "profile/CoinsController.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"
#include "shared/AndroidCaller.h"

namespace hw {

void GameUI::Awake() { RegisterInstance(); }

void GameUI::Start() {
  RegisterUnconditionally();
  UpdateCoinsDisplay();
  // Looked up on the text's own object. If either is absent the reference stays empty, and a bonus
  // then updates the counter and plays its sound without any pop-up.
  if (bonus_points_text) bonus_animation_ = Ref<Animation>(bonus_points_text->gameObject()->GetComponent<Animation>());
  HideAllDialogs();
  time().SetTimeScale(1.f);
  // RestartClick resets the time scale but not the sound, so a level restarted from the pause
  // dialog gets its sound back here.
  AudioListener::SetPause(engine(), false);
}

void GameUI::Update() {
  // The back key, or Start on a pad.
  if ((input().BackKeyDown() || input().GetPadButtonDown(PadButton::Start)) && !dialog_showing) PauseDialogShow();
}

void GameUI::OnAppEvent(AppEvent event) {
  // Goes through PauseClick for its dialog_showing test: losing focus and then going to the
  // background pauses once, and an open crash or finish dialog keeps its own time scale.
  if (event == AppEvent::Background || event == AppEvent::FocusLost) PauseClick();
}

void GameUI::UpdateCoinsDisplay() {
  if (coins_value && CoinsController) coins_value->text = std::to_string(CoinsController->GetCurrentCoins());
}

void GameUI::PlayBonusSound() {
  if (AudioSource* s = bonus_sound.get()) s->Play();
}

// Every driving bonus reports here once it has paid.
void GameUI::UpdateCoinsDisplay(int /*type: the same display for every bonus*/, const std::string& text) {
  UpdateCoinsDisplay();
  PlayBonusSound();
  if (Animation* anim = bonus_animation_.get()) {
    if (bonus_points_text) bonus_points_text->text = text;
    anim->Play();
  }
}

// Clears the flag but leaves time scale and sound alone; the callers, Start and ResumeClick,
// restore those themselves.
void GameUI::HideAllDialogs() {
  for (GameObject* d : {pause_dialog.get(), crash_dialog.get(), finish_dialog.get(), finish_game_dialog.get(),
                        dialogs_gui.get()})
    if (d) d->SetActive(false);
  dialog_showing = false;
}

void GameUI::ShowDialog(GameObject* dialog) {
  dialog_showing = true;
  if (dialogs_gui) dialogs_gui->SetActive(true);
  if (dialog) dialog->SetActive(true);
}

void GameUI::PauseDialogShow() {
  ShowDialog(pause_dialog.get());
  // At 0.01, one real second advances the game by 10 ms, so updates and physics still creep on
  // behind the dialog.
  time().SetTimeScale(kPauseTimeScale);
  AudioListener::SetPause(engine(), true);
}

void GameUI::CrashDialogShow() {
  // The crash is felt once, however often it is reported (a truck lying on its side is seen every frame).
  if (!run_crashed_) input().Rumble(1.f, kCrashRumbleSeconds);
  // Set only after the rumble test above, which needs the old value. Nothing clears it, so
  // CheckpointController refuses every later gate of this run.
  run_crashed_ = true;
  ShowDialog(crash_dialog.get());
  time().SetTimeScale(kCrashTimeScale);
}

// CheckpointController calls this inside its profile change, and again with an empty text if the
// save fails. The second call wipes the bonus line, plays nothing and leaves the reach alone.
void GameUI::FinishDialogShow(const std::string& text) {
  ShowDialog(finish_dialog.get());
  if (finish_level_bonus) finish_level_bonus->text = text;
  time().SetTimeScale(kFinishTimeScale);
  // A bonus text means the finish bonus was paid (a replayed level shows none).
  if (!text.empty()) {
    PlayBonusSound();
    // Adds one to the stored reach whatever level was played, so counting a level once depends on
    // the caller's award flag, which leaves the text empty on a replay.
    profile::WriteInt(engine(), keys::kLevelCurrentReach,
                      ClampedAdd(profile::ReadInt(engine(), keys::kLevelCurrentReach), 1));
  }
}

// Used after the last level, so unlike FinishDialogShow it does not raise the reach.
void GameUI::FinishGameDialogShow(const std::string& text) {
  ShowDialog(finish_game_dialog.get());
  if (finish_game_level_bonus) finish_game_level_bonus->text = text;
  time().SetTimeScale(kFinishTimeScale);
  if (!text.empty()) PlayBonusSound();
}

void GameUI::PauseClick() {
  if (!dialog_showing) PauseDialogShow();
}

void GameUI::ResumeClick() {
  HideAllDialogs();
  time().SetTimeScale(1.f);
  AudioListener::SetPause(engine(), false);
}

void GameUI::Leave(const char* scene) {
  AndroidCaller::NativeCall::Call(kGameBreak);
  engine().LoadScene(scene);
}

void GameUI::RestartClick() {
  time().SetTimeScale(1.f);
  Leave("Scene");
}

void GameUI::MainMenuClick() {
  time().SetTimeScale(1.f);
  Leave("Menu");
}

void GameUI::NextLevelClick() {
  time().SetTimeScale(1.f);
  // Stored before the scene loads: the same "Scene" is loaded for each level, and this key tells
  // them apart, for example 2 becoming 3.
  profile::WriteInt(engine(), keys::kSelectedLevel, ClampedAdd(profile::ReadInt(engine(), keys::kSelectedLevel), 1));
  Leave("Scene");
}

void GameUI::LightsClick() {
  if (PoliceLights* lights = PoliceLights::instance(engine())) lights->SwitchLightState();
}

void GameUI::Describe(TypeBuilder& t) {
  // UpdateCoinsDisplay is overloaded, so its entry needs the cast to select the version without
  // arguments.
  t.Field("CoinsController", &GameUI::CoinsController)
      .Field("coins_value", &GameUI::coins_value)
      .Field("bonus_points_text", &GameUI::bonus_points_text)
      .Field("dialogs_gui", &GameUI::dialogs_gui)
      .Field("pause_dialog", &GameUI::pause_dialog)
      .Field("crash_dialog", &GameUI::crash_dialog)
      .Field("finish_dialog", &GameUI::finish_dialog)
      .Field("finish_level_bonus", &GameUI::finish_level_bonus)
      .Field("finish_game_dialog", &GameUI::finish_game_dialog)
      .Field("finish_game_level_bonus", &GameUI::finish_game_level_bonus)
      .Field("bonus_sound", &GameUI::bonus_sound)
      .Op("UpdateCoinsDisplay", static_cast<void (GameUI::*)()>(&GameUI::UpdateCoinsDisplay))
      .Op("HideAllDialogs", &GameUI::HideAllDialogs)
      .Op("PauseDialogShow", &GameUI::PauseDialogShow)
      .Op("CrashDialogShow", &GameUI::CrashDialogShow)
      .Op("FinishDialogShow", &GameUI::FinishDialogShow)
      .Op("FinishGameDialogShow", &GameUI::FinishGameDialogShow)
      .Op("PauseClick", &GameUI::PauseClick)
      .Op("ResumeClick", &GameUI::ResumeClick)
      .Op("RestartClick", &GameUI::RestartClick)
      .Op("MainMenuClick", &GameUI::MainMenuClick)
      .Op("NextLevelClick", &GameUI::NextLevelClick)
      .Op("LightsClick", &GameUI::LightsClick)
      .Op("AfterAdHandle", &GameUI::AfterAdHandle);
}

}  // namespace hw
