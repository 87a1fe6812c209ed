// The first garage visit of a new profile, and every visit after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingStore.h"
#include "platform/core/Engine.h"
#include "platform/store/EngineProfileStore.h"
#include "profile/CoinsController.h"
#include "profile/FirstRunDefaults.h"
#include "profile/ProfileFlags.h"
#include "profile/UpgradeController.h"
#include "profile/VehicleSettings.h"

namespace hw {
namespace {

// Three vehicles with different stats and one base price, so each recorded write can be traced to
// its vehicle and stat. The members below are initialised before the constructor body runs, which
// is why it can already use engine, vehicles and upgrades.
class FirstRunDefaultsTest : public ::testing::Test {
 protected:
  FirstRunDefaultsTest() {
    const float stats[3][3] = {{120.f, 50.f, 30.f}, {140.f, 60.f, 35.f}, {160.f, 70.f, 40.f}};
    for (int i = 0; i < 3; ++i) {
      auto* v = engine.CreateObject("Vehicle" + std::to_string(i))->AddComponent<VehicleSettings>();
      v->speed = stats[i][0];
      v->acceleration = stats[i][1];
      v->brakes = stats[i][2];
      vehicles.push_back(v);
    }
    upgrades.base_upgrade_price = 100;
  }

  // True only when this call wrote the defaults; a visit to a profile that already has them gives
  // false.
  bool GarageStarts() {
    return FirstRunDefaults::WriteIfNewProfile(engine, vehicles, upgrades, coins) == FirstRunDefaults::Outcome::Written;
  }

  test::RecordingStore store;
  Engine engine;
  // Stands before upgrades and coins so that the recording store is bound by the time they are
  // created.
  ProfileStore& useStore = UseProfileStore(engine, store);
  std::vector<VehicleSettings*> vehicles;
  UpgradeController& upgrades = *engine.CreateObject("Upgrades")->AddComponent<UpgradeController>();
  CoinsController& coins = *engine.CreateObject("Coins")->AddComponent<CoinsController>();
};

TEST_F(FirstRunDefaultsTest, ANewProfileGetsEveryDefaultInOrder) {
  EXPECT_EQ(coins.GetCurrentCoins(), 0);  // before the garage was ever opened
  ASSERT_TRUE(GarageStarts());
  // The comparison is exact, so it also proves that reading the balance above wrote nothing. Stats
  // and ownership come vehicle by vehicle, then the level and the coins, then the prices, and
  // firstrun last: the mark is not in the profile until the values before it are. Floats carry six
  // decimals and an "f" from the recording store, which tells them from integer writes.
  const std::vector<std::string> expected = {
      "vehicle_0_speed=120.000000f",   "vehicle_0_acceleration=50.000000f", "vehicle_0_brakes=30.000000f",
      "vehicle_0_unlocked=1",          "vehicle_1_speed=140.000000f",       "vehicle_1_acceleration=60.000000f",
      "vehicle_1_brakes=35.000000f",   "vehicle_1_unlocked=0",              "vehicle_2_speed=160.000000f",
      "vehicle_2_acceleration=70.000000f", "vehicle_2_brakes=40.000000f",   "vehicle_2_unlocked=0",
      "selected_level=0",              "coins=0",                           "vehicle_0_speed_price=100",
      "vehicle_0_acceleration_price=100", "vehicle_0_brakes_price=100",     "vehicle_1_speed_price=100",
      "vehicle_1_acceleration_price=100", "vehicle_1_brakes_price=100",     "vehicle_2_speed_price=100",
      "vehicle_2_acceleration_price=100", "vehicle_2_brakes_price=100",     "firstrun=1",
  };
  EXPECT_EQ(store.writes, expected);
  EXPECT_TRUE(profile::IsVehicleOwned(engine, 0));
  EXPECT_FALSE(profile::IsVehicleOwned(engine, 1));
  EXPECT_FALSE(profile::IsVehicleOwned(engine, 2));
}

TEST_F(FirstRunDefaultsTest, LaterVisitsWriteNothing) {
  ASSERT_TRUE(GarageStarts());
  coins.AddCoins(500);
  upgrades.SetSpeedPrice(0);
  // Vehicle 1 starts out locked, so writing the defaults a second time would take it away again.
  store.SetInt("vehicle_1_unlocked", 1);
  // Drops the writes of the first visit and of the changes above, so that what is recorded from
  // here on belongs to the second visit.
  store.writes.clear();

  EXPECT_FALSE(GarageStarts());
  EXPECT_TRUE(store.writes.empty());
  EXPECT_EQ(coins.GetCurrentCoins(), 500);
  EXPECT_EQ(upgrades.GetSpeedPrice(0), 100);  // price_factor is 0 here
  EXPECT_TRUE(profile::IsVehicleOwned(engine, 1));
}

TEST_F(FirstRunDefaultsTest, AVehicleAddedLaterReadsLockedWithZeros) {
  ASSERT_TRUE(GarageStarts());
  // One past the last index of the fixture's vehicles, so the first visit stored no key for it and
  // each getter falls back to zero or false.
  const int added = 3;
  EXPECT_FALSE(profile::IsVehicleOwned(engine, added));
  EXPECT_EQ(upgrades.GetSpeed(added), 0.f);
  EXPECT_EQ(upgrades.GetAcceleration(added), 0.f);
  EXPECT_EQ(upgrades.GetBrakes(added), 0.f);
  EXPECT_EQ(upgrades.GetSpeedPrice(added), 0);
  EXPECT_EQ(upgrades.GetAccelerationPrice(added), 0);
  EXPECT_EQ(upgrades.GetBrakesPrice(added), 0);
  EXPECT_FALSE(profile::IsAccelerationUpgraded(engine, added));
}

// Coins a gift paid in the menu before the first garage visit stay with the player.
TEST_F(FirstRunDefaultsTest, CoinsPaidBeforeTheFirstVisitAreKept) {
  coins.AddCoins(250);
  ASSERT_TRUE(GarageStarts());
  EXPECT_EQ(coins.GetCurrentCoins(), 250);
}

TEST_F(FirstRunDefaultsTest, AVehicleWithoutSettingsIsSkipped) {
  // The slot is emptied, not erased: vehicle 2 keeps its index and therefore its keys.
  vehicles[1] = nullptr;
  ASSERT_TRUE(GarageStarts());
  // A fallback of -1 tells a key that was never written from one written as 0.
  EXPECT_EQ(store.GetFloat("vehicle_1_speed", -1.f), -1.f);
  EXPECT_EQ(store.GetInt("vehicle_1_unlocked", -1), -1);
  EXPECT_EQ(upgrades.GetSpeedPrice(1), 100);  // its prices still come with the list
  EXPECT_EQ(upgrades.GetSpeed(2), 160.f);
}

TEST(ProfileFlags, OwnershipNeedsExactlyOneAndPaidFlagsAnythingButZero) {
  test::RecordingStore store;
  Engine engine;
  UseProfileStore(engine, store);
  // The same value goes under all three keys in each round. A 2 separates the two rules: it does
  // not count as owned, but it does count as paid or shown.
  const int32_t values[] = {0, 1, 2, -1};
  const bool owned[] = {false, true, false, false};
  const bool paid[] = {false, true, true, true};
  for (int k = 0; k < 4; ++k) {
    store.SetInt("vehicle_0_unlocked", values[k]);
    store.SetInt("level_0_awarded", values[k]);
    store.SetInt("tutorial_0", values[k]);
    EXPECT_EQ(profile::IsVehicleOwned(engine, 0), owned[k]) << values[k];
    EXPECT_EQ(profile::IsLevelAwardPaid(engine, 0), paid[k]) << values[k];
    EXPECT_EQ(profile::IsTutorialShown(engine, 0), paid[k]) << values[k];
  }
}

}  // namespace
}  // namespace hw
