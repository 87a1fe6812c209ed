#pragma once
// The garage's dialogs and every purchase click. Affordability and ownership are checked when a
// dialog is offered; the confirmation charges without checking again, since nothing in the garage
// lowers the balance in between. Each dialog's close control is bound to HideAllDialogs(). A
// purchase is saved whole or not at all; one that could not be saved is not made, and the player
// is told so.
#include <cstdint>

#include "platform/core/Object.h"
#include "shared/RewardDialogs.h"

namespace hw {

class BuyVehicleController;
class CoinsController;
class GameObject;
class GarageController;
class Text;
class TypeBuilder;
class UpgradeController;

class DialogController : public RewardDialogs {
 public:
  static constexpr const char* kPriceLinePrefix = "Price: \u2605 ";
  // Scene-set.
  Ref<hw::CoinsController> CoinsController;
  Ref<hw::GarageController> GarageController;
  Ref<hw::UpgradeController> UpgradeController;
  Ref<hw::BuyVehicleController> BuyVehicleController;
  Ref<GameObject> dialog_canvas;  // holds every dialog; active whenever one is
  Ref<GameObject> upgrade_speed_dialog;
  Ref<GameObject> upgrade_acceleration_dialog;
  Ref<GameObject> upgrade_brakes_dialog;
  Ref<GameObject> buy_vehicle_dialog;
  Ref<GameObject> not_enough_coins_dialog;
  Ref<GameObject> social_rewards;
  Ref<GameObject> social_rewarded;
  // May be absent: each confirmation's line with the price it is about to charge.
  Ref<Text> upgrade_speed_price;
  Ref<Text> upgrade_acceleration_price;
  Ref<Text> upgrade_brakes_price;
  Ref<Text> buy_vehicle_price;
  // Runtime: a dialog is open (read by Back).
  bool dialog_showing = false;

  void Start() override;

  void HideAllDialogs() override;
  void ShowNotEnoughCoinsDialog();
  void ShowUpgradeSpeedDialog();
  void ShowUpgradeAccelerationDialog();
  void ShowUpgradeBrakesDialog();
  void ShowBuyVehicleDialog();
  void ShowRewardsDialog() override;
  void ShowRewardedDialog() override;

  // Upgrade buttons: nothing on a vehicle not owned; not-enough-coins below the price; else the
  // confirmation.
  void UpgradeSpeedClick();
  void UpgradeAccelerationClick();
  void UpgradeBrakesClick();
  // Upgrade confirmations: charge the current price, step the stat, refresh, close.
  void BuySpeedClick();
  void BuyAccelerationClick();
  void BuyBrakesClick();
  // The buy button, and its confirmation.
  void BuyVehicleClick();
  void BuyVehicleClickConfirm();

  static void Describe(TypeBuilder& t);

  // What the player is told when a purchase could not be saved.
  static constexpr const char* kNothingBought = "Nothing was bought.";

 private:
  void FinishPurchase(bool saved);
  enum class Stat { Speed, Acceleration, Brakes };
  void UpgradeClick(Stat stat);
  void BuyUpgrade(Stat stat);
  int32_t PriceOf(Stat stat, int vehicle);
  void Show(const Ref<GameObject>& dialog);
  static void ShowPrice(const Ref<Text>& line, int32_t price);
  int ShownVehicle() const;
};

}  // namespace hw
