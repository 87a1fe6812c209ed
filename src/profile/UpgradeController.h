#pragma once
// The upgrade economy of the garage: one step of a stat per purchase, up to the slider's maximum,
// at a price that starts at base_upgrade_price for every vehicle and stat and rises by
// price_factor after each purchase of that stat on that vehicle. Checks nothing itself: ownership,
// coins and the ceiling are checked by the garage before it offers a purchase.
#include <cstdint>
#include <iterator>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "profile/ProfileKeys.h"
#include "shared/GarageScreen.h"

namespace hw {

class TypeBuilder;

class UpgradeController : public Component {
 public:
  // Scene-set.
  Ref<GarageScreen> GarageController;  // the garage controller, for its three stat sliders
  int32_t base_upgrade_price = 0;       // coins, the first upgrade of any stat of any vehicle
  int32_t price_factor = 0;             // coins added to a stat's price after each upgrade of it
  float upgrade_speed = 0.f;            // stat step, km/h
  float upgrade_acceleration = 0.f;     // stat step, engine torque
  float upgrade_brakes = 0.f;           // stat step, brake torque

  // First-run defaults: the three prices of vehicles 0 .. count-1 = base_upgrade_price.
  void SetDefaultValues(int vehicleCount);
  template <class VehicleList>
    requires requires(const VehicleList& v) { std::size(v); }
  void SetDefaultValues(const VehicleList& vehicles) {
    SetDefaultValues(static_cast<int>(std::size(vehicles)));
  }

  // The stored stats of vehicle i, 0.0 when absent.
  float GetSpeed(int i);
  float GetAcceleration(int i);
  float GetBrakes(int i);
  // One step up from the slider's value; a sum that reaches or passes the slider's maximum stores
  // the maximum itself. Skipped when the slider is missing.
  void SetSpeed(int i);
  void SetAcceleration(int i);
  void SetBrakes(int i);

  // The stored prices of vehicle i, 0 when absent.
  int32_t GetSpeedPrice(int i);
  int32_t GetAccelerationPrice(int i);
  int32_t GetBrakesPrice(int i);
  // Stored price + price_factor (held at the 32-bit limit rather than wrapping).
  void SetSpeedPrice(int i);
  void SetAccelerationPrice(int i);
  void SetBrakesPrice(int i);

  // A purchase, once the garage has charged the current price: the stat step, then the price step;
  // an acceleration upgrade also sets "vehicle_<i>_acceleration_upgraded" = 1.
  void UpgradeSpeed(int i);
  void UpgradeAcceleration(int i);
  void UpgradeBrakes(int i);

  static void Describe(TypeBuilder& t);

 private:
  std::optional<GarageScreen::StatSlider> SliderFor(keys::VehicleStat stat) const;
  float StepFor(keys::VehicleStat stat) const;
  void StepStat(int i, keys::VehicleStat stat);
  void StepPrice(int i, keys::VehicleStat stat);
};

}  // namespace hw
