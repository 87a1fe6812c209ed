/*
 * Raises a vehicle's stats and their prices one step at a time. An Upgrade call first moves the
 * stat, taking its start value and ceiling from the garage's slider, then raises that stat's price
 * in the profile. The three stats share StepStat and StepPrice, which pick slider, step and key by
 * the stat passed in. No coins are checked or charged here, so the caller settles the payment.
 */
#include "profile/UpgradeController.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "profile/ClampedInt.h"
#include "profile/ProfileAccess.h"

namespace hw {

using keys::VehicleStat;

// Every vehicle starts with the same price for all three stats. Existing prices are overwritten,
// so calling this on a used profile resets them.
void UpgradeController::SetDefaultValues(int vehicleCount) {
  for (int i = 0; i < vehicleCount; ++i) {
    profile::WriteInt(engine(), keys::VehicleSpeedPrice(i), base_upgrade_price);
    profile::WriteInt(engine(), keys::VehicleAccelerationPrice(i), base_upgrade_price);
    profile::WriteInt(engine(), keys::VehicleBrakesPrice(i), base_upgrade_price);
  }
}

std::optional<GarageScreen::StatSlider> UpgradeController::SliderFor(VehicleStat stat) const {
  // GarageController is the component's reference field here, not a type; it gives null when no
  // garage is set, and the result is then empty.
  GarageScreen* garage = GarageController.get();
  if (!garage) return std::nullopt;
  switch (stat) {
    case VehicleStat::Speed: return garage->SpeedSlider();
    case VehicleStat::Acceleration: return garage->AccelerationSlider();
    case VehicleStat::Brakes: return garage->BrakesSlider();
  }
  return std::nullopt;
}

float UpgradeController::StepFor(VehicleStat stat) const {
  switch (stat) {
    case VehicleStat::Speed: return upgrade_speed;
    case VehicleStat::Acceleration: return upgrade_acceleration;
    case VehicleStat::Brakes: return upgrade_brakes;
  }
  return 0.f;
}

// The slider holds the shown vehicle's stat limited to its range (and snapped, if it takes whole
// numbers); the step starts from that value, not from the stored one. The comparison is made in
// single precision, as the stat is stored.
void UpgradeController::StepStat(int i, VehicleStat stat) {
  const std::optional<GarageScreen::StatSlider> slider = SliderFor(stat);
  // Without a slider there is neither a start value nor a ceiling, so nothing is written.
  if (!slider) {
    Debug::LogWarning("UpgradeController: no garage slider for " + keys::VehicleStatKey(i, stat) +
                      "; the stat is left as it is");
    return;
  }
  const float step = StepFor(stat);
  const float ceiling = slider->maximum;
  // The start value belongs to the vehicle on show, while the key below uses i, so i must be that
  // vehicle's index.
  const float stepped = slider->value + step;
  // A step that reaches or passes the ceiling stores the ceiling itself. With a maximum of 100 and
  // a step of 10, a value of 80 stores 90, and 95 stores 100 rather than 105.
  const float stored = stepped < ceiling ? static_cast<float>(slider->value + step) : ceiling;
  profile::WriteFloat(engine(), keys::VehicleStatKey(i, stat), stored);
}

void UpgradeController::StepPrice(int i, VehicleStat stat) {
  const std::string key = keys::VehicleStatPriceKey(i, stat);
  // Despite its name, price_factor is added, not multiplied: a price of 100 with a factor of 50
  // becomes 150, then 200. An absent price counts as 0, and the sum stops at the 32-bit limit.
  profile::WriteInt(engine(), key, ClampedAdd(profile::ReadInt(engine(), key), price_factor));
}

// These return the stored stat, which can differ from the slider's limited or snapped value that
// StepStat starts from.
float UpgradeController::GetSpeed(int i) { return profile::ReadFloat(engine(), keys::VehicleSpeed(i)); }
float UpgradeController::GetAcceleration(int i) { return profile::ReadFloat(engine(), keys::VehicleAcceleration(i)); }
float UpgradeController::GetBrakes(int i) { return profile::ReadFloat(engine(), keys::VehicleBrakes(i)); }

// The stat setters take no value: each call moves the stat one step and leaves its price alone.
void UpgradeController::SetSpeed(int i) { StepStat(i, VehicleStat::Speed); }
void UpgradeController::SetAcceleration(int i) { StepStat(i, VehicleStat::Acceleration); }
void UpgradeController::SetBrakes(int i) { StepStat(i, VehicleStat::Brakes); }

int32_t UpgradeController::GetSpeedPrice(int i) { return profile::ReadInt(engine(), keys::VehicleSpeedPrice(i)); }
int32_t UpgradeController::GetAccelerationPrice(int i) {
  return profile::ReadInt(engine(), keys::VehicleAccelerationPrice(i));
}
int32_t UpgradeController::GetBrakesPrice(int i) { return profile::ReadInt(engine(), keys::VehicleBrakesPrice(i)); }

// Likewise one step per call, applied to the price only.
void UpgradeController::SetSpeedPrice(int i) { StepPrice(i, VehicleStat::Speed); }
void UpgradeController::SetAccelerationPrice(int i) { StepPrice(i, VehicleStat::Acceleration); }
void UpgradeController::SetBrakesPrice(int i) { StepPrice(i, VehicleStat::Brakes); }

// Stat and price are separate writes. A caller that needs them saved together, with the payment,
// holds a profile::Change open around the call.
void UpgradeController::UpgradeSpeed(int i) {
  SetSpeed(i);
  SetSpeedPrice(i);
}

void UpgradeController::UpgradeAcceleration(int i) {
  SetAcceleration(i);
  SetAccelerationPrice(i);
  // A flag, not a count: repeated upgrades leave it at 1, and IsAccelerationUpgraded reads it.
  // Speed and brakes keep no such mark.
  profile::WriteInt(engine(), keys::VehicleAccelerationUpgraded(i), 1);
}

void UpgradeController::UpgradeBrakes(int i) {
  SetBrakes(i);
  SetBrakesPrice(i);
}

void UpgradeController::Describe(TypeBuilder& t) {
  t.Field("GarageController", &UpgradeController::GarageController)
      .Field("base_upgrade_price", &UpgradeController::base_upgrade_price)
      .Field("price_factor", &UpgradeController::price_factor)
      .Field("upgrade_speed", &UpgradeController::upgrade_speed)
      .Field("upgrade_acceleration", &UpgradeController::upgrade_acceleration)
      .Field("upgrade_brakes", &UpgradeController::upgrade_brakes)
      .Op("GetSpeed", &UpgradeController::GetSpeed)
      .Op("GetAcceleration", &UpgradeController::GetAcceleration)
      .Op("GetBrakes", &UpgradeController::GetBrakes)
      .Op("SetSpeed", &UpgradeController::SetSpeed)
      .Op("SetAcceleration", &UpgradeController::SetAcceleration)
      .Op("SetBrakes", &UpgradeController::SetBrakes)
      .Op("GetSpeedPrice", &UpgradeController::GetSpeedPrice)
      .Op("GetAccelerationPrice", &UpgradeController::GetAccelerationPrice)
      .Op("GetBrakesPrice", &UpgradeController::GetBrakesPrice)
      .Op("SetSpeedPrice", &UpgradeController::SetSpeedPrice)
      .Op("SetAccelerationPrice", &UpgradeController::SetAccelerationPrice)
      .Op("SetBrakesPrice", &UpgradeController::SetBrakesPrice)
      .Op("UpgradeSpeed", &UpgradeController::UpgradeSpeed)
      .Op("UpgradeAcceleration", &UpgradeController::UpgradeAcceleration)
      .Op("UpgradeBrakes", &UpgradeController::UpgradeBrakes);
}

}  // namespace hw
