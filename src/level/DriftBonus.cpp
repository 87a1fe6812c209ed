/*
 * Works as a latch on the vehicle controller's readings: Check spends allow_bonus_ when it pays
 * through AddPoints and restores it once the tyres stop burning. Without a controller nothing is
 * checked and the latch keeps its state.
 */
#include "level/DriftBonus.h"

#include <string>

#include "level/GameUI.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "profile/CoinsController.h"

namespace hw {

void DriftBonus::Update() {
  if (VehicleController* car = CarController.get()) Check(car->tireBurn(), car->speed());
}

void DriftBonus::Check(bool tireBurn, float speedKmh) {
  if (allow_bonus_) {
    // Being too slow does not spend the bonus. With a threshold of 60, a burn at 40 pays nothing,
    // then pays once if it reaches 60 while still burning.
    if (tireBurn && speedKmh >= static_cast<float>(speed_threshold)) {
      allow_bonus_ = false;
      AddPoints();
    }
  }
  // Not an else: a paying frame with the tyres still burning leaves the bonus spent.
  if (!allow_bonus_ && !tireBurn) allow_bonus_ = true;
}

void DriftBonus::AddPoints() {
  // Coins and HUD are handled independently, so the payment does not depend on a GameUI being
  // there.
  if (CoinsController) CoinsController->AddCoins(bonus_points);
  if (GameUI* hud = GameUI::GetInstance(engine())) hud->UpdateCoinsDisplay(kBonusType, "+" + std::to_string(bonus_points) + kText);
}

void DriftBonus::Describe(TypeBuilder& t) {
  t.Field("CarController", &DriftBonus::CarController)
      .Field("CoinsController", &DriftBonus::CoinsController)
      .Field("bonus_points", &DriftBonus::bonus_points)
      .Field("speed_threshold", &DriftBonus::speed_threshold);
}

}  // namespace hw
