/*
 * Keeps ownership in the profile and draws the lock overlay from it. Nothing is cached:
 * RefreshLocked reads the flag afresh, so it has to run again after BuyVehicle for a purchase to
 * show.
 */
#include "garage/BuyVehicleController.h"

#include <string>

#include "garage/GarageController.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

bool BuyVehicleController::IsUnlocked(int i) { return profile::ReadInt(engine(), keys::VehicleUnlocked(i)) == 1; }

// Writes only the flag and takes no coins; DialogController charges for it inside the same saved
// change.
void BuyVehicleController::BuyVehicle(int i) { profile::WriteInt(engine(), keys::VehicleUnlocked(i), 1); }

void BuyVehicleController::RefreshLocked(int i) {
  const bool locked = !IsUnlocked(i);
  if (locked_gui) locked_gui->SetActive(locked);
  if (buy_button) buy_button->SetActive(locked);
  // The overlay and button are already set by now, so a scene without a price text still shows the
  // lock state.
  if (!vehicle_price) return;
  int32_t price = 0;
  // The price is shown for an owned vehicle too; a vehicle the price list misses shows none.
  vehicle_price->text = GarageController && GarageController->PriceOf(i, price) ? std::to_string(price) : std::string();
}

void BuyVehicleController::Describe(TypeBuilder& t) {
  t.Field("GarageController", &BuyVehicleController::GarageController)
      .Field("locked_gui", &BuyVehicleController::locked_gui)
      .Field("buy_button", &BuyVehicleController::buy_button)
      .Field("vehicle_price", &BuyVehicleController::vehicle_price)
      .Op("IsUnlocked", &BuyVehicleController::IsUnlocked)
      .Op("BuyVehicle", &BuyVehicleController::BuyVehicle)
      .Op("RefreshLocked", &BuyVehicleController::RefreshLocked);
}

}  // namespace hw
