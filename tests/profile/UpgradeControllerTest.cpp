// The upgrade arithmetic: one stat step up to the slider's maximum, and prices that rise by
// price_factor per purchase of that stat on that vehicle.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/Slider.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"
#include "profile/CoinsController.h"
#include "profile/ProfileFlags.h"
#include "profile/UpgradeController.h"
#include "shared/GarageScreen.h"

namespace hw {
namespace {

// Stands in for the garage controller, which shows the three stats on sliders.
class TestGarage : public GarageScreen {
 public:
  Ref<Slider> speed_slider;
  Ref<Slider> acceleration_slider;
  Ref<Slider> brakes_slider;

  std::optional<StatSlider> SpeedSlider() const override { return Reading(speed_slider); }
  std::optional<StatSlider> AccelerationSlider() const override { return Reading(acceleration_slider); }
  std::optional<StatSlider> BrakesSlider() const override { return Reading(brakes_slider); }
  void RefreshCoins() override {}

  // These names are the JSON keys that the scene test at the end uses to connect the sliders, so
  // the two must change together.
  static void Describe(TypeBuilder& t) {
    t.Field("speed_slider", &TestGarage::speed_slider)
        .Field("acceleration_slider", &TestGarage::acceleration_slider)
        .Field("brakes_slider", &TestGarage::brakes_slider);
  }

 private:
  // Pairs the value the slider holds now with its maximum, the start and the ceiling of an upgrade
  // step. An empty reference gives no reading, and the upgrade then leaves the stored stat alone.
  static std::optional<StatSlider> Reading(const Ref<Slider>& s) {
    if (!s) return std::nullopt;
    return StatSlider{s->value(), s->maxValue};
  }
};

class UpgradeControllerTest : public ::testing::Test {
 protected:
  // Runs after all members are initialised, so the store is bound and the sliders exist.
  UpgradeControllerTest() {
    garage.speed_slider = &speed;
    garage.acceleration_slider = &acceleration;
    garage.brakes_slider = &brakes;
    upgrades.GarageController = &garage;
    upgrades.base_upgrade_price = 100;
    upgrades.price_factor = 50;
    upgrades.upgrade_speed = 10.f;
    upgrades.upgrade_acceleration = 5.f;
    upgrades.upgrade_brakes = 2.f;
    // Has to follow the base price above: it stores the starting price of 100 for each stat of the
    // three vehicles.
    upgrades.SetDefaultValues(3);
    for (int i = 0; i < 3; ++i) {
      store.SetFloat("vehicle_" + std::to_string(i) + "_speed", 120.f);
      store.SetFloat("vehicle_" + std::to_string(i) + "_acceleration", 50.f);
      store.SetFloat("vehicle_" + std::to_string(i) + "_brakes", 30.f);
    }
  }

  // The range is set before a value is shown, because the slider clamps a value to its range when
  // it is set.
  Slider& MakeSlider(const char* name, float lo, float hi) {
    auto* s = engine.CreateObject(name)->AddComponent<Slider>();
    s->minValue = lo;
    s->maxValue = hi;
    return *s;
  }

  // What the garage does when it shows vehicle i: the stored stats go into the sliders.
  void Show(int i) {
    // An upgrade steps from the value on the slider, not from the stored one, so a test has to
    // show the vehicle before it upgrades it. Without this the step would start from whatever the
    // slider held last.
    speed.SetValueWithoutNotify(upgrades.GetSpeed(i));
    acceleration.SetValueWithoutNotify(upgrades.GetAcceleration(i));
    brakes.SetValueWithoutNotify(upgrades.GetBrakes(i));
  }

  // A confirmed purchase: charge the current price, upgrade, show the result.
  int32_t BuySpeed(int i) {
    // Read before the upgrade, which raises the stored price; afterwards this would be the price
    // of the next purchase.
    int32_t price = upgrades.GetSpeedPrice(i);
    coins.SubstractCoins(price);
    upgrades.UpgradeSpeed(i);
    // Puts the new stat on the slider, so that a second purchase steps on from it.
    Show(i);
    return price;
  }

  int32_t PriceSum() {
    int32_t sum = 0;
    for (int i = 0; i < 3; ++i)
      sum += upgrades.GetSpeedPrice(i) + upgrades.GetAccelerationPrice(i) + upgrades.GetBrakesPrice(i);
    return sum;
  }

  MemoryProfileStore store;
  Engine engine;
  ProfileStore& useStore = UseProfileStore(engine, store);
  // MakeSlider creates objects in the engine, so the sliders must be declared after it.
  Slider& speed = MakeSlider("Speed", 0.f, 150.f);
  Slider& acceleration = MakeSlider("Acceleration", 0.f, 100.f);
  Slider& brakes = MakeSlider("Brakes", 0.f, 60.f);
  TestGarage& garage = *engine.CreateObject("Garage")->AddComponent<TestGarage>();
  UpgradeController& upgrades = *engine.CreateObject("Upgrades")->AddComponent<UpgradeController>();
  CoinsController& coins = *engine.CreateObject("Coins")->AddComponent<CoinsController>();
};

TEST_F(UpgradeControllerTest, TheWorkedExampleCostsFourHundredFiftyCoins) {
  store.SetInt("coins", 1000);
  Show(0);
  struct Step {
    int32_t charged;
    float speedAfter;
    int32_t priceAfter;
  };
  // Each row is one purchase of 10 speed from 120, at a price that grows by 50: 100 + 150 + 200 =
  // 450 coins, and the third step ends on the slider's maximum of 150.
  const Step steps[] = {{100, 130.f, 150}, {150, 140.f, 200}, {200, 150.f, 250}};
  for (const auto& s : steps) {
    SCOPED_TRACE("upgrade to " + std::to_string(s.speedAfter));
    EXPECT_EQ(BuySpeed(0), s.charged);
    EXPECT_EQ(upgrades.GetSpeed(0), s.speedAfter);
    EXPECT_EQ(upgrades.GetSpeedPrice(0), s.priceAfter);
  }
  EXPECT_EQ(speed.value(), speed.maxValue);  // the garage now offers no speed upgrade
  EXPECT_EQ(coins.GetCurrentCoins(), 1000 - 450);
  EXPECT_EQ(upgrades.GetAccelerationPrice(0), 100);
  EXPECT_EQ(upgrades.GetBrakesPrice(0), 100);
  EXPECT_EQ(upgrades.GetSpeedPrice(1), 100);
  EXPECT_EQ(upgrades.GetSpeedPrice(2), 100);
}

TEST_F(UpgradeControllerTest, AStepThatReachesOrPassesTheCeilingStoresTheCeiling) {
  struct Case {
    float stored, step, ceiling;
    bool wholeNumbers;
    float expected;
  };
  // The expected values are compared exactly, without a tolerance. In the whole-number row the
  // slider turns 120.6 into 121, so the step gives 131, where a step from the stored number would
  // give 130.6.
  const Case cases[] = {
      {130.f, 10.f, 150.f, false, 140.f},
      {140.f, 10.f, 150.f, false, 150.f},   // lands exactly on it
      {145.f, 10.f, 150.f, false, 150.f},   // would pass it
      {149.5f, 0.5f, 150.f, false, 150.f},
      {0.7f, 0.1f, 0.8f, false, 0.8f},      // lands on it through single-precision rounding
      {120.6f, 10.f, 150.f, true, 131.f},   // steps from the whole number the slider holds
      {170.f, 10.f, 150.f, false, 150.f},   // above the range: the slider shows the maximum
      {-20.f, 10.f, 150.f, false, 10.f},    // below the range: the slider shows the minimum, 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.step) + " up to " + std::to_string(c.ceiling));
    // Ceiling and rounding must be in place before Show, since the slider applies them as it takes
    // the value.
    speed.maxValue = c.ceiling;
    speed.wholeNumbers = c.wholeNumbers;
    upgrades.upgrade_speed = c.step;
    store.SetFloat("vehicle_0_speed", c.stored);
    Show(0);
    upgrades.SetSpeed(0);
    EXPECT_EQ(upgrades.GetSpeed(0), c.expected);
  }
}

TEST_F(UpgradeControllerTest, AStatOutsideTheSliderRangeIsShownClampedAndKeptUntilUpgraded) {
  // Raises the minimum from 0, so that the 20 stored for vehicle 1 lies below the range.
  speed.minValue = 50.f;
  store.SetFloat("vehicle_0_speed", 170.f);
  store.SetFloat("vehicle_1_speed", 20.f);
  Show(0);
  EXPECT_EQ(speed.value(), 150.f);
  EXPECT_EQ(upgrades.GetSpeed(0), 170.f);  // showing writes nothing; the level uses 170
  // Called at the ceiling anyway, the upgrade writes the ceiling and still raises the price.
  upgrades.UpgradeSpeed(0);
  EXPECT_EQ(upgrades.GetSpeed(0), 150.f);
  EXPECT_EQ(upgrades.GetSpeedPrice(0), 150);

  Show(1);
  EXPECT_EQ(speed.value(), 50.f);
  upgrades.UpgradeSpeed(1);
  // 50 on the slider plus a step of 10; a step from the stored 20 would have given 30.
  EXPECT_EQ(upgrades.GetSpeed(1), 60.f);
}

TEST_F(UpgradeControllerTest, WithPriceFactorZeroEveryUpgradeCostsTheBasePrice) {
  upgrades.price_factor = 0;
  Show(0);
  // Four steps of 2 take the brakes from 30 to 38, well below the ceiling of 60, so each round
  // really changes the stat while the price stays put.
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(upgrades.GetBrakesPrice(0), 100);
    upgrades.UpgradeBrakes(0);
    Show(0);
  }
  EXPECT_EQ(upgrades.GetBrakes(0), 38.f);
  EXPECT_EQ(upgrades.GetBrakesPrice(0), 100);
}

TEST_F(UpgradeControllerTest, PricesOfOtherStatsAndVehiclesAreIndependent) {
  Show(2);
  // No coins were set, so the two purchases take the balance to -250; the controllers do not tie
  // an upgrade to what is left.
  BuySpeed(2);
  BuySpeed(2);
  EXPECT_EQ(upgrades.GetSpeedPrice(2), 200);
  // Nine prices in all: eight still at 100, and this one raised twice from 100 to 200.
  EXPECT_EQ(PriceSum(), 8 * 100 + 200);
  EXPECT_EQ(upgrades.GetSpeed(1), 120.f);
}

TEST_F(UpgradeControllerTest, OnlyAccelerationUpgradesSetTheAccelerationFlag) {
  Show(0);
  upgrades.UpgradeSpeed(0);
  upgrades.UpgradeBrakes(0);
  // The fallback of -1 shows that the key was never written, not merely that it holds 0.
  EXPECT_EQ(store.GetInt("vehicle_0_acceleration_upgraded", -1), -1);
  upgrades.UpgradeAcceleration(0);
  EXPECT_EQ(store.GetInt("vehicle_0_acceleration_upgraded", -1), 1);
  EXPECT_EQ(upgrades.GetAcceleration(0), 55.f);
  EXPECT_EQ(upgrades.GetAccelerationPrice(0), 150);
  // Moves the slider on to 55 for the second upgrade. The flag stays at 1 after it: it marks that
  // an upgrade happened and does not count them.
  Show(0);
  upgrades.UpgradeAcceleration(0);
  EXPECT_EQ(store.GetInt("vehicle_0_acceleration_upgraded", -1), 1);
  EXPECT_TRUE(profile::IsAccelerationUpgraded(engine, 0));
  EXPECT_FALSE(profile::IsAccelerationUpgraded(engine, 1));
}

TEST_F(UpgradeControllerTest, APriceStopsAtThe32BitLimit) {
  // The price is 10 below the limit and the factor is 50, so a plain addition would overflow by
  // 40.
  store.SetInt("vehicle_0_speed_price", std::numeric_limits<int32_t>::max() - 10);
  upgrades.SetSpeedPrice(0);
  EXPECT_EQ(upgrades.GetSpeedPrice(0), std::numeric_limits<int32_t>::max());
}

TEST_F(UpgradeControllerTest, WithoutItsSliderAStatIsLeftAsItIs) {
  garage.brakes_slider.reset();
  // Must exist before the upgrade, or the message it looks for would not be captured.
  LogCapture log(false);
  upgrades.UpgradeBrakes(0);
  EXPECT_EQ(upgrades.GetBrakes(0), 30.f);
  // The price step does not need the slider: 100 + 50, although the stat stayed at 30.
  EXPECT_EQ(upgrades.GetBrakesPrice(0), 150);
  EXPECT_TRUE(log.Contains("no garage slider for vehicle_0_brakes"));
  // With no garage controller at all there is no reading either, so the speed keeps its stored
  // 120.
  upgrades.GarageController.reset();
  upgrades.UpgradeSpeed(0);
  EXPECT_EQ(upgrades.GetSpeed(0), 120.f);
}

// The scene file names the fields by their code names, and GarageController finds the garage
// controller through the interface it implements.
TEST(UpgradeControllerScene, FieldsLoadFromASceneFile) {
  MemoryProfileStore store;
  // A registry of its own, holding the component types that the scene below names; the engine
  // receives it through the config.
  TypeRegistry types;
  types.Register<Slider>("Slider");
  types.Register<TestGarage>("TestGarage");
  types.Register<UpgradeController>("UpgradeController");
  EngineConfig config;
  config.types = &types;
  Engine engine(config);
  UseProfileStore(engine, store);

  const std::string path = ::testing::TempDir() + "upgrade_scene.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // engine loads it.
  std::ofstream(path) << R"({"objects": [
    {"name": "Speed", "components": [{"type": "Slider", "minValue": 0, "maxValue": 150}]},
    {"name": "Acceleration", "components": [{"type": "Slider", "maxValue": 100}]},
    {"name": "Brakes", "components": [{"type": "Slider", "maxValue": 60}]},
    {"name": "Garage", "components": [{"type": "TestGarage", "speed_slider": "Speed",
      "acceleration_slider": "Acceleration", "brakes_slider": "Brakes"}]},
    {"name": "Upgrades", "components": [{"type": "UpgradeController", "GarageController": "Garage",
      "base_upgrade_price": 100, "price_factor": 50, "upgrade_speed": 10,
      "upgrade_acceleration": 5, "upgrade_brakes": 2}]}
  ]})";
  std::string error;
  ASSERT_TRUE(engine.LoadSceneFile(path, "Garage", &error)) << error;
  std::remove(path.c_str());

  auto* upgrades = engine.Find("Upgrades")->GetComponent<UpgradeController>();
  ASSERT_NE(upgrades, nullptr);
  ASSERT_TRUE(upgrades->GarageController);
  EXPECT_EQ(upgrades->GarageController.get(), engine.Find("Garage")->GetComponent<TestGarage>());
  EXPECT_EQ(upgrades->price_factor, 50);
  EXPECT_EQ(upgrades->upgrade_brakes, 2.f);

  // This profile holds no stats, so the 150 stored below can only come from the slider: 140 plus
  // the step of 10.
  engine.Find("Speed")->GetComponent<Slider>()->SetValueWithoutNotify(140.f);
  ASSERT_NE(types.Find("UpgradeController")->FindOp("UpgradeSpeed"), nullptr);
  EXPECT_TRUE(types.Find("UpgradeController")->FindOp("UpgradeSpeed")->invoke(*upgrades, Arg::Number(0)));
  EXPECT_EQ(store.GetFloat("vehicle_0_speed", 0.f), 150.f);
  // No default prices were written here, so the missing price counts as 0 and one purchase raises
  // it to the factor, 50.
  EXPECT_EQ(store.GetInt("vehicle_0_speed_price", 0), 50);
}

}  // namespace
}  // namespace hw
