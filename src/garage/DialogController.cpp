/*
 * Turns garage clicks into dialogs and confirmed purchases. A purchase takes two steps: the first
 * click compares the balance with the price and opens either a confirmation or the
 * not-enough-coins dialog, then the confirmation looks the price up again, charges it and changes
 * the profile in one saved change. Both kinds of purchase end in FinishPurchase, which redraws the
 * garage and closes the dialogs. The vehicle concerned is the one the garage shows at the moment
 * of each click, and dialog_showing records whether something is open.
 */
#include "garage/DialogController.h"

#include <string>

#include "garage/BuyVehicleController.h"
#include "garage/GarageController.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "profile/CoinsController.h"
#include "profile/ProfileAccess.h"
#include "shared/SaveFailureNotice.h"
#include "profile/UpgradeController.h"

namespace hw {

namespace {
// Scene references may be unset, so a scene lacking one of the dialogs can still close the others.
void Deactivate(const Ref<GameObject>& o) {
  if (o) o->SetActive(false);
}
}  // namespace

void DialogController::Start() { HideAllDialogs(); }

// Closes all the dialogs without asking which is open, so calling it with none open is harmless.
// The canvas goes too, and the flag is cleared so that the next Back leaves the garage.
void DialogController::HideAllDialogs() {
  Deactivate(upgrade_speed_dialog);
  Deactivate(upgrade_acceleration_dialog);
  Deactivate(upgrade_brakes_dialog);
  Deactivate(buy_vehicle_dialog);
  Deactivate(not_enough_coins_dialog);
  Deactivate(social_rewards);
  Deactivate(social_rewarded);
  Deactivate(dialog_canvas);
  dialog_showing = false;
}

// Opens a dialog without closing others; a caller that wants to replace one must call
// HideAllDialogs first. The canvas is the parent of the dialogs, so it has to be active for any of
// them to be seen.
void DialogController::Show(const Ref<GameObject>& dialog) {
  if (dialog_canvas) dialog_canvas->SetActive(true);
  if (dialog) dialog->SetActive(true);
  dialog_showing = true;
}

void DialogController::ShowNotEnoughCoinsDialog() {
  // Replaces whatever was open.
  HideAllDialogs();
  // Must follow the hiding, which would otherwise switch off the canvas and clear the flag just
  // set.
  Show(not_enough_coins_dialog);
}

void DialogController::ShowUpgradeSpeedDialog() { Show(upgrade_speed_dialog); }
void DialogController::ShowUpgradeAccelerationDialog() { Show(upgrade_acceleration_dialog); }
void DialogController::ShowUpgradeBrakesDialog() { Show(upgrade_brakes_dialog); }
void DialogController::ShowBuyVehicleDialog() { Show(buy_vehicle_dialog); }
void DialogController::ShowRewardsDialog() { Show(social_rewards); }
void DialogController::ShowRewardedDialog() { Show(social_rewarded); }

// The fallback to vehicle 0 only guards the dereference: the click handlers return before this
// call when there is no garage controller.
int DialogController::ShownVehicle() const { return GarageController ? GarageController->active : 0; }

// Price of the next step of one stat, as the profile holds it now. UpgradeController is not tested
// here, so callers must do that first.
int32_t DialogController::PriceOf(Stat stat, int vehicle) {
  switch (stat) {
    case Stat::Speed: return UpgradeController->GetSpeedPrice(vehicle);
    case Stat::Acceleration: return UpgradeController->GetAccelerationPrice(vehicle);
    case Stat::Brakes: return UpgradeController->GetBrakesPrice(vehicle);
  }
  // Reached only by a value outside the three enumerators; the cases above all return.
  return 0;
}

// Shared path of the three upgrade buttons. It only offers: no coins move and nothing is stored
// until BuyUpgrade runs from the confirmation.
void DialogController::UpgradeClick(Stat stat) {
  if (!CoinsController || !UpgradeController || !BuyVehicleController || !GarageController) return;
  const int s = ShownVehicle();
  // A vehicle not owned shows its upgrade buttons, but its clicks open nothing.
  if (!BuyVehicleController->IsUnlocked(s)) return;
  // A balance equal to the price is enough: with a price of 300, 300 coins open the confirmation
  // and 299 open the not-enough-coins dialog.
  if (CoinsController->GetCurrentCoins() < PriceOf(stat, s)) {
    ShowNotEnoughCoinsDialog();
    return;
  }
  // The price text is filled in before its dialog opens, so a price left from another vehicle or
  // an earlier step is never on view.
  switch (stat) {
    case Stat::Speed: ShowPrice(upgrade_speed_price, PriceOf(stat, s)); ShowUpgradeSpeedDialog(); break;
    case Stat::Acceleration: ShowPrice(upgrade_acceleration_price, PriceOf(stat, s)); ShowUpgradeAccelerationDialog(); break;
    case Stat::Brakes: ShowPrice(upgrade_brakes_price, PriceOf(stat, s)); ShowUpgradeBrakesDialog(); break;
  }
}

// The player sees what the confirmation will charge before pressing it.
void DialogController::ShowPrice(const Ref<Text>& line, int32_t price) {
  // The price text is optional; without it the confirmation still opens and works.
  if (line) line->text = kPriceLinePrefix + std::to_string(price);
}

// Shared path of the three confirmations. Balance and ownership were tested by UpgradeClick, so
// here only the references are checked before charging.
void DialogController::BuyUpgrade(Stat stat) {
  if (!CoinsController || !UpgradeController || !GarageController) return;
  const int s = ShownVehicle();
  // The charge and the upgrade are one saved change: coins, stat, price (and flag) or nothing.
  profile::Change change(engine());
  // The price before the upgrade raises it.
  CoinsController->SubstractCoins(PriceOf(stat, s));
  // These writes belong to the change opened above, so they must come before Commit; a stat
  // stepped after it would not be tied to the charge.
  switch (stat) {
    case Stat::Speed: UpgradeController->UpgradeSpeed(s); break;
    case Stat::Acceleration: UpgradeController->UpgradeAcceleration(s); break;
    case Stat::Brakes: UpgradeController->UpgradeBrakes(s); break;
  }
  // Commit reports whether the save succeeded, and that result alone decides whether the player
  // gets the failure notice.
  FinishPurchase(change.Commit());
}

// After a purchase that could not be saved the store reads as before it, so the refreshed garage
// shows what the player really has.
void DialogController::FinishPurchase(bool saved) {
  // GarageController is used untested: both callers return early without one. Refreshing after
  // Commit is what makes the coins, stats and lock on screen match the outcome, saved or not.
  GarageController->RefreshGUI();
  HideAllDialogs();
  if (!saved) SaveFailureNotice::Show(engine(), kNothingBought);
}

void DialogController::UpgradeSpeedClick() { UpgradeClick(Stat::Speed); }
void DialogController::UpgradeAccelerationClick() { UpgradeClick(Stat::Acceleration); }
void DialogController::UpgradeBrakesClick() { UpgradeClick(Stat::Brakes); }
void DialogController::BuySpeedClick() { BuyUpgrade(Stat::Speed); }
void DialogController::BuyAccelerationClick() { BuyUpgrade(Stat::Acceleration); }
void DialogController::BuyBrakesClick() { BuyUpgrade(Stat::Brakes); }

// Offers the shown vehicle at its list price. As with upgrades, this click only opens a dialog;
// BuyVehicleClickConfirm does the charging.
void DialogController::BuyVehicleClick() {
  if (!CoinsController || !GarageController) return;
  const int s = ShownVehicle();
  int32_t price = 0;
  // A vehicle missing from the price list can't be bought. Going on would leave price at 0 and
  // offer it for free.
  if (!GarageController->PriceOf(s, price)) {
    Debug::LogWarning("DialogController: the garage has no purchase price for vehicle " + std::to_string(s));
    return;
  }
  // Ownership is not tested: the buy button only shows over a vehicle not owned.
  if (CoinsController->GetCurrentCoins() < price) {
    ShowNotEnoughCoinsDialog();
  } else {
    ShowPrice(buy_vehicle_price, price);
    ShowBuyVehicleDialog();
  }
  // Logged for both outcomes, after the dialog is chosen; the balance is still the one before any
  // charge.
  Debug::Log("Active vehicle: " + std::to_string(s) + "; Current coins: " +
             std::to_string(CoinsController->GetCurrentCoins()) + "; Vehicle price: " + std::to_string(price));
}

void DialogController::BuyVehicleClickConfirm() {
  if (!CoinsController || !GarageController || !BuyVehicleController) return;
  const int s = ShownVehicle();
  int32_t price = 0;
  // Checked before the change is opened, so a missing price leaves the profile untouched and the
  // dialog open.
  if (!GarageController->PriceOf(s, price)) return;
  // Groups the charge and the unlock flag, so coins can't be lost without the vehicle, nor the
  // vehicle gained without paying.
  profile::Change change(engine());
  CoinsController->SubstractCoins(price);
  BuyVehicleController->BuyVehicle(s);
  FinishPurchase(change.Commit());
}

// Registers the scene-set references and the operations that buttons can call by name. The strings
// are the link to the scene data, so renaming a member here means keeping its string or updating
// the scenes with it. dialog_showing is runtime state and is left out.
void DialogController::Describe(TypeBuilder& t) {
  t.Field("CoinsController", &DialogController::CoinsController)
      .Field("GarageController", &DialogController::GarageController)
      .Field("UpgradeController", &DialogController::UpgradeController)
      .Field("BuyVehicleController", &DialogController::BuyVehicleController)
      .Field("dialog_canvas", &DialogController::dialog_canvas)
      .Field("upgrade_speed_dialog", &DialogController::upgrade_speed_dialog)
      .Field("upgrade_acceleration_dialog", &DialogController::upgrade_acceleration_dialog)
      .Field("upgrade_brakes_dialog", &DialogController::upgrade_brakes_dialog)
      .Field("buy_vehicle_dialog", &DialogController::buy_vehicle_dialog)
      .Field("upgrade_speed_price", &DialogController::upgrade_speed_price)
      .Field("upgrade_acceleration_price", &DialogController::upgrade_acceleration_price)
      .Field("upgrade_brakes_price", &DialogController::upgrade_brakes_price)
      .Field("buy_vehicle_price", &DialogController::buy_vehicle_price)
      .Field("not_enough_coins_dialog", &DialogController::not_enough_coins_dialog)
      .Field("social_rewards", &DialogController::social_rewards)
      .Field("social_rewarded", &DialogController::social_rewarded)
      .Op("HideAllDialogs", &DialogController::HideAllDialogs)
      .Op("ShowNotEnoughCoinsDialog", &DialogController::ShowNotEnoughCoinsDialog)
      .Op("ShowUpgradeSpeedDialog", &DialogController::ShowUpgradeSpeedDialog)
      .Op("ShowUpgradeAccelerationDialog", &DialogController::ShowUpgradeAccelerationDialog)
      .Op("ShowUpgradeBrakesDialog", &DialogController::ShowUpgradeBrakesDialog)
      .Op("ShowBuyVehicleDialog", &DialogController::ShowBuyVehicleDialog)
      .Op("ShowRewardsDialog", &DialogController::ShowRewardsDialog)
      .Op("ShowRewardedDialog", &DialogController::ShowRewardedDialog)
      .Op("UpgradeSpeedClick", &DialogController::UpgradeSpeedClick)
      .Op("UpgradeAccelerationClick", &DialogController::UpgradeAccelerationClick)
      .Op("UpgradeBrakesClick", &DialogController::UpgradeBrakesClick)
      .Op("BuySpeedClick", &DialogController::BuySpeedClick)
      .Op("BuyAccelerationClick", &DialogController::BuyAccelerationClick)
      .Op("BuyBrakesClick", &DialogController::BuyBrakesClick)
      .Op("BuyVehicleClick", &DialogController::BuyVehicleClick)
      .Op("BuyVehicleClickConfirm", &DialogController::BuyVehicleClickConfirm);
}

}  // namespace hw
