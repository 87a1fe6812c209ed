/*
 * Update works in two states, told apart by got_hit_. While armed, it casts the rays and lets
 * AddBonusPoints pay when a record names the player; once paid, it only watches for the player to
 * be gone, then re-arms. The vehicle's own tag is changed together with the state, so other code
 * can read it from outside.
 */
#include "level/CloseEncounter.h"

#include <string>

#include "level/GameUI.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"
#include "profile/CoinsController.h"
#include "shared/Tags.h"

namespace hw {

bool CloseEncounter::HitRecord::NamesPlayer() const {
  // The reference may be empty after a miss, so it is checked before the tag is read.
  GameObject* o = object.get();
  return o && o->tag == tags::kPlayer;
}

bool CloseEncounter::Cast(const Vec3& from, float directionX, HitRecord& record) {
  // Emptied before the cast so that a miss does not leave an earlier frame's object in the record.
  record.object.reset();
  RaycastHit hit;
  if (!Physics::Raycast(engine(), from, Vec3(directionX, 0.f, 0.f), hit, hit_distance, layerMask))
    return false;
  record.object = Ref<GameObject>(hit.gameObject());
  return true;
}

void CloseEncounter::Update() {
  // Both rays leave from where the vehicle is now: worked out once through its parents.
  Vec3 from = transform().position();
  if (!got_hit_) {
    // Returns only when both rays miss. Striking something other than the player goes on to the
    // checks below, which then pay nothing.
    if (!Cast(from, 1.f, hit_right_) && !Cast(from, -1.f, hit_left_)) return;
    // At most one record names the player here: a sighting pays and leaves the armed state.
    if (hit_right_.NamesPlayer()) AddBonusPoints();
    if (hit_left_.NamesPlayer()) AddBonusPoints();
    return;
  }
  hit_count_ = 0;
  if (!Cast(from, 1.f, hit_right_)) Cast(from, -1.f, hit_left_);
  if (hit_right_.NamesPlayer()) ++hit_count_;
  if (hit_left_.NamesPlayer()) ++hit_count_;
  // The tag and the flag go back together, so the next sighting of the player can pay again.
  if (hit_count_ == 0) {
    gameObject()->tag = tags::kTraffic;
    got_hit_ = false;
  }
}

void CloseEncounter::AddBonusPoints() {
  // Leaves the armed state, so the next Update takes the watching branch instead of paying again
  // for the same pass.
  got_hit_ = true;
  hit_count_ = 0;
  if (CoinsController) CoinsController->AddCoins(bonus_points);
  // kText brings its own leading space: 50 points read "+50 Close Encounter".
  if (GameUI* hud = GameUI::GetInstance(engine())) hud->UpdateCoinsDisplay(kBonusType, "+" + std::to_string(bonus_points) + kText);
  gameObject()->tag = tags::kTrafficPaid;
}

void CloseEncounter::Describe(TypeBuilder& t) {
  t.Field("CoinsController", &CloseEncounter::CoinsController)
      .Field("bonus_points", &CloseEncounter::bonus_points)
      .Field("hit_distance", &CloseEncounter::hit_distance)
      .Field("layerMask", &CloseEncounter::layerMask);
}

}  // namespace hw
