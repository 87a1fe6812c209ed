#pragma once
// The garage showroom: one vehicle of the list shown at a time, browsed with two arrows, with its
// three stats on sliders (each slider's maximum is that stat's ceiling), the price of the next
// upgrade of each stat, the upgrade buttons and the coin balance. On the first visit of a new
// profile it writes the first-run defaults. The display is recomputed from the profile every time.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "shared/GarageScreen.h"

namespace hw {

class BuyVehicleController;
class CoinsController;
class GameObject;
class Slider;
class Text;
class TypeBuilder;
class UpgradeController;

class GarageController : public GarageScreen {
 public:
  // Scene-set.
  Ref<Slider> speed_slider;
  Ref<Slider> acceleration_slider;
  Ref<Slider> brakes_slider;
  std::vector<Ref<GameObject>> vehicles;  // index = vehicle index, same order as the level's list
  std::vector<int32_t> prices;            // coins, purchase price by vehicle index
  int active = 0;                         // the shown vehicle; the garage always opens on this one
  Ref<GameObject> arrow_left;
  Ref<GameObject> arrow_right;
  Ref<hw::UpgradeController> UpgradeController;
  Ref<Text> speed_price;
  Ref<Text> acceleration_price;
  Ref<Text> brakes_price;
  Ref<GameObject> upgrade_speed;
  Ref<GameObject> upgrade_acceleration;
  Ref<GameObject> upgrade_brakes;
  Ref<hw::CoinsController> CoinsController;
  Ref<Text> coins_text;
  Ref<hw::BuyVehicleController> BuyVehicleController;

  void Start() override;

  // Every display, in this order: coins, sliders, price texts, upgrade buttons, the lock overlay
  // of the shown vehicle, arrows.
  void RefreshGUI();
  void RefreshCoins() override;
  void PreviousVehicle();
  void NextVehicle();
  void SetUpgradeButtons();
  // The shown vehicle's object, or null when `active` names no vehicle.
  GameObject* CurrentVehicle() const;
  int vehicleCount() const { return static_cast<int>(vehicles.size()); }
  // The purchase price of vehicle i; false when `prices` has no entry for it.
  bool PriceOf(int i, int32_t& out) const;

  std::optional<StatSlider> SpeedSlider() const override;
  std::optional<StatSlider> AccelerationSlider() const override;
  std::optional<StatSlider> BrakesSlider() const override;

  static void Describe(TypeBuilder& t);

 private:
  void ResetVehicles();
  void SetSliders();
  void SetUpgrades();
  void SetGuiArrows();
  void SetDefaultSettings();
};

}  // namespace hw
