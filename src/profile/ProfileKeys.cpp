/*
 * Builds the profile keys that carry an index or a network name. Reader and writer must arrive at
 * the same text: an absent key reads as zero, so changing a prefix or suffix here would make
 * values in existing profiles look as if they had never been written.
 */
#include "profile/ProfileKeys.h"

namespace hw::keys {
namespace {

// The index is neither padded nor checked: 7 gives "level_7_awarded", and -1 would give
// "level_-1_awarded".
std::string Indexed(std::string_view prefix, int index, std::string_view suffix) {
  std::string key(prefix);
  key += std::to_string(index);
  key += suffix;
  return key;
}

}  // namespace

std::string LevelAwarded(int n) { return Indexed("level_", n, "_awarded"); }
std::string Tutorial(int n) { return Indexed("tutorial_", n, ""); }
std::string LevelBestMs(int n) { return Indexed("haulway_level_", n, "_best_ms"); }
std::string LevelMedal(int n) { return Indexed("haulway_level_", n, "_medal"); }

std::string VehicleUnlocked(int i) { return Indexed("vehicle_", i, "_unlocked"); }
std::string VehicleSpeed(int i) { return Indexed("vehicle_", i, "_speed"); }
std::string VehicleAcceleration(int i) { return Indexed("vehicle_", i, "_acceleration"); }
std::string VehicleBrakes(int i) { return Indexed("vehicle_", i, "_brakes"); }
std::string VehicleSpeedPrice(int i) { return Indexed("vehicle_", i, "_speed_price"); }
std::string VehicleAccelerationPrice(int i) { return Indexed("vehicle_", i, "_acceleration_price"); }
std::string VehicleBrakesPrice(int i) { return Indexed("vehicle_", i, "_brakes_price"); }
std::string VehicleAccelerationUpgraded(int i) { return Indexed("vehicle_", i, "_acceleration_upgraded"); }

std::string SocialBonus(std::string_view network) { return std::string(network) + "_bonus"; }

// Goes through the named functions, so code that handles the stats alike and code that names one
// share the same stored value.
std::string VehicleStatKey(int i, VehicleStat stat) {
  switch (stat) {
    case VehicleStat::Speed: return VehicleSpeed(i);
    case VehicleStat::Acceleration: return VehicleAcceleration(i);
    case VehicleStat::Brakes: return VehicleBrakes(i);
  }
  // Reached only with a value outside the enum. Without a default case, compilers can warn when a
  // new stat is not handled above.
  return {};
}

std::string VehicleStatPriceKey(int i, VehicleStat stat) {
  switch (stat) {
    case VehicleStat::Speed: return VehicleSpeedPrice(i);
    case VehicleStat::Acceleration: return VehicleAccelerationPrice(i);
    case VehicleStat::Brakes: return VehicleBrakesPrice(i);
  }
  return {};
}

}  // namespace hw::keys
