// The showroom: first-run defaults, browsing, the stat display and the coin balance.
#include <gtest/gtest.h>

#include "garage/GarageFixture.h"
#include "platform/audio/AudioListener.h"

using namespace hw;
using namespace hw::test;

namespace {
using GarageShowroom = GarageFixture;

// Which vehicle objects are active, in list order.
std::vector<bool> ShownVehicles(GarageFixture& f, int count) {
  // Asks through the fixture, so a vehicle missing from the scene counts as not shown.
  std::vector<bool> shown;
  for (int i = 0; i < count; ++i) shown.push_back(f.Active("Vehicles/Vehicle" + std::to_string(i)));
  return shown;
}
}  // namespace

TEST_F(GarageShowroom, FirstStartAnnouncesTheGarageThenWritesTheDefaultsInOrder) {
  OpenGarage({.vehicles = 2});
  // Stats and unlock flags come first, vehicle by vehicle, then the single values, then the
  // prices. firstrun is last, so a start cut short before it would write the defaults again next
  // time. Comparing the whole list also rules out extra keys.
  const std::vector<std::string> expected = {
      "vehicle_0_speed",       "vehicle_0_acceleration",       "vehicle_0_brakes",       "vehicle_0_unlocked",
      "vehicle_1_speed",       "vehicle_1_acceleration",       "vehicle_1_brakes",       "vehicle_1_unlocked",
      "selected_level",        "coins",
      "vehicle_0_speed_price", "vehicle_0_acceleration_price", "vehicle_0_brakes_price",
      "vehicle_1_speed_price", "vehicle_1_acceleration_price", "vehicle_1_brakes_price",
      "firstrun"};
  EXPECT_EQ(store.writes, expected);
  // Must stop the test on a mismatch, because the next line reads entry 0.
  ASSERT_EQ(host.calls, std::vector<std::string>{"garageopened"});
  EXPECT_EQ(host.writesBefore[0], 0u) << "garageopened goes out before the defaults are written";

  EXPECT_EQ(store.GetInt("vehicle_0_unlocked", -1), 1);
  EXPECT_EQ(store.GetInt("vehicle_1_unlocked", -1), 0);
  // Vehicle 1 has 120 + 10 = 130 in the scene; the default is each vehicle's own stat, not a
  // shared one.
  EXPECT_EQ(store.GetFloat("vehicle_1_speed", 0), 130.f);
  EXPECT_EQ(store.GetInt("vehicle_1_brakes_price", 0), 100);
  EXPECT_EQ(store.GetInt("firstrun", 0), 1);
}

TEST_F(GarageShowroom, ALaterStartWritesNothingAndKeepsWhatThePlayerHas) {
  store.SetInt("firstrun", 1);
  store.SetInt("coins", 777);
  store.SetInt("vehicle_0_unlocked", 1);
  store.SetFloat("vehicle_0_speed", 140.f);
  // Drops the test's own preset writes, so that an empty list afterwards speaks for the garage
  // alone.
  store.writes.clear();
  OpenGarage();
  EXPECT_TRUE(store.writes.empty());
  EXPECT_EQ(TextOf("UI/Coins"), "777");
  EXPECT_EQ(SliderAt("UI/Speed")->value(), 140.f);
}

// The steps lead from 0 to 0, 1, 2, 2 and 1, so both ends are pushed against once. An arrow is
// active only when there is a vehicle on its side.
TEST_F(GarageShowroom, BrowsingStopsAtBothEndsAndTheArrowsFollow) {
  struct Step {
    const char* op;
    int active;
    bool left, right;
  };
  OpenGarage({.vehicles = 3});
  EXPECT_EQ(ShownVehicles(*this, 3), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(Active("UI/Left"));
  EXPECT_TRUE(Active("UI/Right"));
  const Step steps[] = {{"Previous", 0, false, true}, {"Next", 1, true, true}, {"Next", 2, true, false},
                        {"Next", 2, true, false},     {"Previous", 1, true, true}};
  for (const Step& s : steps) {
    if (std::string(s.op) == "Next")
      garage->NextVehicle();
    else
      garage->PreviousVehicle();
    EXPECT_EQ(garage->active, s.active) << s.op;
    EXPECT_EQ(Active("UI/Left"), s.left) << s.op << " to " << s.active;
    EXPECT_EQ(Active("UI/Right"), s.right) << s.op << " to " << s.active;
    // Exactly one vehicle may be active, so the ones left behind are checked along with the
    // current one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ShownVehicles(*this, 3)[i], i == s.active) << s.op << " to " << s.active;
  }
}

TEST_F(GarageShowroom, WithOneVehicleNeitherArrowShowsAndBrowsingStaysPut) {
  OpenGarage({.vehicles = 1, .prices = {0}});
  EXPECT_FALSE(Active("UI/Left"));
  EXPECT_FALSE(Active("UI/Right"));
  garage->NextVehicle();
  garage->PreviousVehicle();
  garage->NextVehicle();
  EXPECT_EQ(garage->active, 0);
  EXPECT_TRUE(Active("Vehicles/Vehicle0"));
}

TEST_F(GarageShowroom, ReEntryShowsTheScenesStartingVehicleNotTheOneLastPlayed) {
  // Starting at 1 and leaving with 2 keeps the scene's choice, the stored choice and plain 0
  // apart.
  OpenGarage({.vehicles = 3, .active = 1});
  // Set after opening, because the first-run defaults write 0 to this key and would lock the
  // vehicle again.
  store.SetInt("vehicle_2_unlocked", 1);
  garage->NextVehicle();
  navigation->PlayClick();
  engine->RunFrames(1);
  ASSERT_EQ(engine->sceneName(), "SelectLevel");
  ASSERT_EQ(store.GetInt("selected_vehicle", -1), 2);

  // Loads the file already on disk; OpenGarage with its default config would write a scene that
  // starts at vehicle 0. The old controllers went with the old scene, hence the Bind below.
  ASSERT_TRUE(engine->LoadSceneNow("Garage"));
  engine->RunFrames(1);
  Bind();
  EXPECT_EQ(garage->active, 1);
  EXPECT_EQ(ShownVehicles(*this, 3), (std::vector<bool>{false, true, false}));
}

TEST_F(GarageShowroom, AStatAtItsCeilingShowsNoPriceAndNoButtonTheOthersAreUnaffected) {
  // Marks the defaults as written, so the presets below survive the load; the prices must then be
  // stored by hand.
  store.SetInt("firstrun", 1);
  store.SetInt("vehicle_0_speed_price", 250);
  store.SetInt("vehicle_0_acceleration_price", 100);
  store.SetInt("vehicle_0_brakes_price", 150);
  struct Case {
    float storedSpeed;
    float shown;
    bool offered;
  } cases[] = {{149.f, 149.f, true}, {150.f, 150.f, false}, {170.f, 150.f, false}, {20.f, 50.f, true}};
  for (const Case& c : cases) {
    store.SetFloat("vehicle_0_speed", c.storedSpeed);
    store.SetFloat("vehicle_0_acceleration", 400.f);
    store.SetFloat("vehicle_0_brakes", 1000.f);
    OpenGarage();
    EXPECT_EQ(SliderAt("UI/Speed")->value(), c.shown) << c.storedSpeed;
    EXPECT_EQ(TextOf("UI/SpeedPrice"), c.offered ? "250" : "") << c.storedSpeed;
    EXPECT_EQ(Active("UI/UpgradeSpeed"), c.offered) << c.storedSpeed;
    EXPECT_EQ(TextOf("UI/AccelerationPrice"), "100");
    EXPECT_EQ(TextOf("UI/BrakesPrice"), "150");
    EXPECT_TRUE(Active("UI/UpgradeAcceleration"));
    EXPECT_TRUE(Active("UI/UpgradeBrakes"));
    EXPECT_EQ(store.GetFloat("vehicle_0_speed", 0), c.storedSpeed) << "showing never writes the stat";
  }
}

TEST_F(GarageShowroom, ANegativeBalanceIsShownWithItsSign) {
  store.SetInt("firstrun", 1);
  store.SetInt("coins", -35);
  OpenGarage();
  EXPECT_EQ(TextOf("UI/Coins"), "-35");
}

// The lock comes on top of the normal display: vehicle 1 shows its speed 130 and the upgrade price
// 100, and 500 is the price of the vehicle itself. Going back to vehicle 0, owned by default,
// removes the lock.
TEST_F(GarageShowroom, ALockedVehicleShowsItsStatsPricesAndUpgradeButtonsUnderTheLock) {
  OpenGarage();
  garage->NextVehicle();
  EXPECT_EQ(SliderAt("UI/Speed")->value(), 130.f);
  EXPECT_EQ(TextOf("UI/SpeedPrice"), "100");
  EXPECT_TRUE(Active("UI/UpgradeSpeed"));
  EXPECT_TRUE(Active("UI/Locked"));
  EXPECT_TRUE(Active("UI/BuyButton"));
  EXPECT_EQ(TextOf("UI/Locked/Price"), "500");
  garage->PreviousVehicle();
  EXPECT_FALSE(Active("UI/Locked"));
  EXPECT_FALSE(Active("UI/BuyButton"));
}

TEST_F(GarageShowroom, TheStartSetsNormalTimeAndLiftsTheAudioPause) {
  // Both settings are made on the engine before the scene loads, so opening the garage has to undo
  // them.
  engine->time().SetTimeScale(0.05f);
  AudioListener::SetPause(*engine, true);
  OpenGarage();
  EXPECT_EQ(engine->time().timeScale(), 1.f);
  EXPECT_FALSE(AudioListener::pause(*engine));
}
