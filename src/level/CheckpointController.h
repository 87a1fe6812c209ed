#pragma once
// A level's route of checkpoints, passed in a fixed order: only the current one is visible and can
// fire, the player's checkpoint arrow turns toward it, and passing the last one finishes the level
// (the first finish pays the level's bonus and is remembered in the profile).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RegisteredInstance.h"
#include "profile/BestTimes.h"

namespace hw {

class CoinsController;
class GameObject;
class GameUI;
class LevelSelection;
class Transform;
class TypeBuilder;

class CheckpointController : public Component, public RegisteredInstance<CheckpointController> {
 public:
  // Scene-set.
  Ref<hw::CoinsController> CoinsController;
  Ref<hw::GameUI> GameUI;
  Ref<hw::LevelSelection> LevelSelection;
  int32_t finish_level_bonus = 0;  // coins paid on the first finish of this level

  // Run time.
  Ref<Transform> arrow;  // the player vehicle's checkpoint arrow, handed over when the vehicle starts
  int32_t counter = 0;   // index of the current checkpoint; the count of checkpoints once complete
  bool allow_bonus = false;

  static inline const char* kBonusTextPrefix = "Level  finish  bonus:  ";
  // What the player is told when the finish could not be saved.
  static inline const char* kFinishNotSaved = "The finish was not recorded: finish the level again for its bonus.";

  void Awake() override;
  void FixedUpdate() override { ++run_steps_; }
  void Update() override;

  // Game time since the level began, in whole milliseconds of physics steps: the run's time.
  int32_t run_ms() const;
  int32_t run_steps() const { return run_steps_; }
  // What the finish did to the level's best time; not finished until the finish is saved.
  const FinishRecord& finish_record() const { return finish_record_; }

  bool CheckCheckpoint(GameObject* o) const;
  void NextCheckpoint(GameObject* o);

  const std::vector<Ref<GameObject>>& checkpoints() const { return checkpoints_; }
  int trigger_type() const { return trigger_type_; }

  static void Describe(TypeBuilder& t);

 private:
  void GetCheckpoints();
  std::vector<Ref<GameObject>> GetFirstChildren(Transform& parent) const;
  void SetCheckpoints();
  bool IsLastLevel(int selected) const;
  int32_t GoldMs() const;
  // The finish dialog of the level, or of the game after the last level.
  void ShowFinish(int selected, const std::string& text);

  std::vector<Ref<GameObject>> checkpoints_;
  float smooth_ = 1.0f;  // radians per second of game time
  int trigger_type_ = 0;
  int32_t run_steps_ = 0;
  FinishRecord finish_record_;
};

}  // namespace hw
