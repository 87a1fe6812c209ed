#include "level/CheckpointController.h"

#include <cmath>
#include <string>

#include "level/GameUI.h"
#include "level/LevelSelection.h"
#include "level/MedalTimes.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "profile/CoinsController.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"
#include "shared/SaveFailureNotice.h"

namespace hw {

void CheckpointController::Awake() {
  if (!RegisterInstance()) return;
  GetCheckpoints();
  SetCheckpoints();
}

void CheckpointController::GetCheckpoints() { checkpoints_ = GetFirstChildren(transform()); }

// The direct children in sibling order, found by walking the active hierarchy; a child that is
// inactive now leaves its slot empty at the end.
std::vector<Ref<GameObject>> CheckpointController::GetFirstChildren(Transform& parent) const {
  std::vector<Ref<GameObject>> result(static_cast<size_t>(parent.childCount()));
  size_t next = 0;
  for (Transform* t : parent.gameObject()->GetComponentsInChildren<Transform>())
    if (t->parent() == &parent && next < result.size()) result[next++] = Ref<GameObject>(t->gameObject());
  return result;
}

void CheckpointController::SetCheckpoints() {
  for (size_t i = 0; i < checkpoints_.size(); ++i)
    if (GameObject* c = checkpoints_[i].get()) c->SetActive(i == 0);
}

void CheckpointController::Update() {
  if (checkpoints_.empty() || !arrow || counter >= static_cast<int32_t>(checkpoints_.size())) return;
  GameObject* target = checkpoints_[static_cast<size_t>(counter)].get();
  if (!target) return;
  Vec3 direction = target->transform().position() - arrow->position();
  Vec3 turned = math::RotateTowards(arrow->forward(), direction, smooth_ * time().deltaTime(), 0.f);
  arrow->SetRotation(math::LookRotation(turned, math::kUp));
}

// The level's medal times sit on its root, the parent of the route.
int32_t CheckpointController::GoldMs() const {
  const Transform* root = transform().parent();
  const MedalTimes* medals = root ? root->gameObject()->GetComponent<MedalTimes>() : nullptr;
  return medals ? medals->gold_ms : 0;
}

int32_t CheckpointController::run_ms() const {
  return static_cast<int32_t>(std::lround(static_cast<double>(run_steps_) * time().fixedDeltaTime() * 1000.0));
}

bool CheckpointController::CheckCheckpoint(GameObject* o) const {
  // A crashed truck that rolls on through the gates finishes nothing.
  if (GameUI && GameUI->run_crashed()) return false;
  if (counter < 0 || counter >= static_cast<int32_t>(checkpoints_.size())) return false;
  GameObject* current = checkpoints_[static_cast<size_t>(counter)].get();
  return o && current == o;
}

bool CheckpointController::IsLastLevel(int selected) const {
  return LevelSelection && selected == LevelSelection->levelCount() - 1;
}

void CheckpointController::NextCheckpoint(GameObject* o) {
  if (o) o->SetActive(false);
  ++counter;
  if (counter < static_cast<int32_t>(checkpoints_.size())) {
    if (GameObject* next = checkpoints_[static_cast<size_t>(counter)].get()) next->SetActive(true);
    return;
  }

  // The bonus, its award flag and the reach the finish dialog raises are one saved change: a
  // finish is recorded whole, or not at all and the level can be finished for its bonus again.
  profile::Change change(engine());
  allow_bonus = false;
  int selected = profile::ReadInt(engine(), keys::kSelectedLevel);
  std::string awardedKey = keys::LevelAwarded(selected);
  if (profile::ReadInt(engine(), awardedKey) == 0) {
    if (CoinsController) CoinsController->AddCoins(finish_level_bonus);
    profile::WriteInt(engine(), awardedKey, 1);
    allow_bonus = true;
  }
  // The best time goes with the finish: kept together, or neither.
  finish_record_ = RecordFinishTime(engine(), selected, run_ms(), GoldMs());
  ShowFinish(selected, allow_bonus ? kBonusTextPrefix + std::to_string(finish_level_bonus) : "");
  if (change.Commit()) return;
  // Not saved, so not paid: the dialog shows no bonus and no time, and the player is told why.
  allow_bonus = false;
  finish_record_ = {};
  ShowFinish(selected, "");
  SaveFailureNotice::Show(engine(), kFinishNotSaved);
}

void CheckpointController::ShowFinish(int selected, const std::string& text) {
  if (IsLastLevel(selected)) {
    trigger_type_ = 2;
    if (GameUI) GameUI->FinishGameDialogShow(text);
  } else {
    trigger_type_ = 1;
    if (GameUI) GameUI->FinishDialogShow(text);
  }
}

void CheckpointController::Describe(TypeBuilder& t) {
  t.Field("CoinsController", &CheckpointController::CoinsController)
      .Field("GameUI", &CheckpointController::GameUI)
      .Field("LevelSelection", &CheckpointController::LevelSelection)
      .Field("finish_level_bonus", &CheckpointController::finish_level_bonus);
}

}  // namespace hw
