/*
 * Pins the exact text of the keys that profile values are stored under, because a key spelled
 * differently would no longer find a value saved earlier.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "profile/ProfileKeys.h"

namespace hw {
namespace {

TEST(ProfileKeys, IndexedKeysArePrefixDecimalIndexSuffix) {
  // Indices are plain decimals without padding, so 0 gives "vehicle_0_speed" and 12 gives
  // "level_12_awarded". The best time and the medal carry a "haulway_" prefix that the award key
  // lacks. The last two rows build keys from a stat value and must agree with the naming of the
  // per-stat functions.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {keys::VehicleSpeed(0), "vehicle_0_speed"},
      {keys::VehicleAcceleration(3), "vehicle_3_acceleration"},
      {keys::VehicleBrakes(10), "vehicle_10_brakes"},
      {keys::VehicleUnlocked(2), "vehicle_2_unlocked"},
      {keys::VehicleSpeedPrice(0), "vehicle_0_speed_price"},
      {keys::VehicleAccelerationPrice(7), "vehicle_7_acceleration_price"},
      {keys::VehicleBrakesPrice(12), "vehicle_12_brakes_price"},
      {keys::VehicleAccelerationUpgraded(1), "vehicle_1_acceleration_upgraded"},
      {keys::LevelAwarded(12), "level_12_awarded"},
      {keys::Tutorial(0), "tutorial_0"},
      {keys::LevelBestMs(14), "haulway_level_14_best_ms"},
      {keys::LevelMedal(0), "haulway_level_0_medal"},
      {keys::SocialBonus("instagram"), "instagram_bonus"},
      {keys::VehicleStatKey(4, keys::VehicleStat::Brakes), "vehicle_4_brakes"},
      {keys::VehicleStatPriceKey(4, keys::VehicleStat::Acceleration), "vehicle_4_acceleration_price"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

}  // namespace
}  // namespace hw
