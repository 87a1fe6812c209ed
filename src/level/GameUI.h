#pragma once
// The level scene's HUD: the coin counter, the pop-up text of driving bonuses, and the four level
// dialogs (pause, crash, finish, end of game). Dialogs never stop the game: each slows it through
// the global time scale. Its buttons leave the level, replay it or go on, telling the host first.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RegisteredInstance.h"

namespace hw {

class Animation;
class AudioSource;
class CoinsController;
class GameObject;
class Text;
class TypeBuilder;

class GameUI : public Component, public RegisteredInstance<GameUI> {
 public:
  static constexpr float kPauseTimeScale = 0.01f;
  static constexpr float kCrashTimeScale = 0.1f;
  static constexpr float kCrashRumbleSeconds = 0.5f;  // real seconds a pad shakes on a crash
  static constexpr float kFinishTimeScale = 0.05f;
  static constexpr const char* kGameBreak = "gamebreak";

  // Scene-set.
  Ref<hw::CoinsController> CoinsController;
  Ref<Text> coins_value;        // may be absent
  Ref<Text> bonus_points_text;  // may be absent
  Ref<GameObject> dialogs_gui;  // the layer behind every dialog
  Ref<GameObject> pause_dialog;
  Ref<GameObject> crash_dialog;
  Ref<GameObject> finish_dialog;
  Ref<Text> finish_level_bonus;
  Ref<GameObject> finish_game_dialog;
  Ref<Text> finish_game_level_bonus;
  Ref<AudioSource> bonus_sound;  // may be absent; the chime played whenever coins are paid

  // Run time.
  bool dialog_showing = false;
  // The crash dialog has ended this run: nothing driven afterwards counts (the truck may still
  // roll on through a gate). A new run is a new scene.
  bool run_crashed() const { return run_crashed_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  // Leaving the screen or losing the focus pauses the level as the pause button does; coming
  // back resumes nothing: the player resumes from the pause dialog.
  void OnAppEvent(AppEvent event) override;

  void UpdateCoinsDisplay();
  void UpdateCoinsDisplay(int type, const std::string& text);
  void HideAllDialogs();
  void PauseDialogShow();
  void CrashDialogShow();
  void FinishDialogShow(const std::string& text);
  void FinishGameDialogShow(const std::string& text);

  void PauseClick();
  void ResumeClick();
  void RestartClick();
  void MainMenuClick();
  void NextLevelClick();
  void LightsClick();
  void AfterAdHandle() {}  // host entry point; does nothing

  static void Describe(TypeBuilder& t);

 private:
  void ShowDialog(GameObject* dialog);
  void Leave(const char* scene);
  void PlayBonusSound();
  Ref<Animation> bonus_animation_;
  bool run_crashed_ = false;
};

}  // namespace hw
