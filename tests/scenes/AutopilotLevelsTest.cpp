// Every shipped level can be driven to its finish with every truck: the autopilot takes the truck,
// with the stats a new profile gives it and again with every stat upgraded to its ceiling, through
// each level's checkpoints without crashing and within the level's time budget, and the finish
// pays its bonus once. The trucks differ in speed, power and length, and upgrades make them faster
// and stronger still, so a level that only the slow starter truck gets round does not pass.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "SceneHarness.h"
#include "app/AutopilotSystem.h"
#include "garage/GarageController.h"
#include "level/CheckpointController.h"
#include "level/CloseEncounter.h"
#include "level/DriftBonus.h"
#include "level/GameUI.h"
#include "level/VehicleSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

using namespace hw;
using hw::test::BasicSceneHarness;

namespace {

constexpr int kLevels = 15;
constexpr int kTrucks = 5;

// Simulated seconds each truck may take per level: about one and a half times what the autopilot
// needs with the starting stats (upgraded, it is quicker), so a level made harder by accident (a hazard on the line, a turn too tight) fails here,
// and so does an autopilot that has to back out and try again more than once or twice.
constexpr double kBudget[kTrucks][kLevels] = {
    {25, 30, 35, 40, 45, 75, 50, 55, 60, 65, 110, 80, 80, 150, 105},  // truck 0
    {25, 30, 35, 40, 40, 80, 50, 55, 60, 65, 115, 80, 80, 150, 105},  // truck 1
    {20, 25, 30, 35, 40, 75, 50, 50, 60, 60, 110, 75, 75, 145, 100},  // truck 2
    {20, 25, 30, 35, 50, 75, 45, 50, 60, 60, 110, 75, 75, 150, 100},  // truck 3
    {20, 25, 30, 35, 40, 75, 45, 50, 60, 60, 110, 75, 75, 150, 100},  // truck 4
};

// The profile, remembering every change of the coin balance.
class CoinWatch final : public ProfileStore {
 public:
  int32_t GetInt(std::string_view key, int32_t fallback) const override { return inner_.GetInt(key, fallback); }
  float GetFloat(std::string_view key, float fallback) const override { return inner_.GetFloat(key, fallback); }
  bool SetInt(std::string_view key, int32_t value) override {
    if (key == "coins") payments.push_back(value - inner_.GetInt(key, 0));
    return inner_.SetInt(key, value);
  }
  bool SetFloat(std::string_view key, float value) override { return inner_.SetFloat(key, value); }
  std::vector<int32_t> payments;

 private:
  MemoryProfileStore inner_;
};

// The shipped game over a profile that records every payment; a scene starts with its first frame.
struct Game : BasicSceneHarness<CoinWatch> {
  void Load(const std::string& scene) {
    BasicSceneHarness::Load(scene);
    engine.RunFrames(1);
  }
};

class AutopilotLevels : public ::testing::TestWithParam<std::tuple<int, int, bool>> {};

}  // namespace

TEST_P(AutopilotLevels, FinishesWithinItsBudgetAndPaysTheBonusOnce) {
  const auto [truck, level, upgraded] = GetParam();
  const std::string n = std::to_string(level);
  Game g;
  Debug::SetStderr(false);
  // A new profile's first garage visit writes every truck's starting stats; this player owns the
  // truck, picked the level and has seen the tutorials.
  g.Load("Garage");
  const std::string key = "vehicle_" + std::to_string(truck);
  g.store.SetInt(key + "_unlocked", 1);
  if (upgraded) {  // every stat bought up to the garage's ceiling
    auto* garage = g.engine.FindObjectOfType<GarageController>();
    ASSERT_NE(garage, nullptr);
    g.store.SetFloat(key + "_speed", garage->speed_slider->maxValue);
    g.store.SetFloat(key + "_acceleration", garage->acceleration_slider->maxValue);
    g.store.SetFloat(key + "_brakes", garage->brakes_slider->maxValue);
    g.store.SetInt(key + "_acceleration_upgraded", 1);
  }
  g.store.SetInt("selected_vehicle", truck);
  g.store.SetInt("selected_level", level);
  for (int i = 0; i < kLevels; ++i) g.store.SetInt("tutorial_" + std::to_string(i), 1);
  AutopilotSystem pilot(g.engine, {.keepGoing = false});
  g.Load("Scene");
  const int32_t coinsBefore = g.store.GetInt("coins", 0);
  g.store.payments.clear();
  // The bonuses the drive may earn on the way: passing traffic close, burning the tyres.
  std::set<int> onTheWay;
  for (GameObject* car : g.engine.FindGameObjectsWithTag("traffic"))
    if (auto* encounter = car->GetComponent<CloseEncounter>()) onTheWay.insert(encounter->bonus_points);
  ASSERT_NE(VehicleSelection::instance(g.engine), nullptr);
  ASSERT_NE(VehicleSelection::instance(g.engine)->CarController(), nullptr);
  if (auto* burn = VehicleSelection::instance(g.engine)->CarController()->gameObject()->GetComponent<DriftBonus>())
    onTheWay.insert(burn->bonus_points);

  auto* route = CheckpointController::instance(g.engine);
  ASSERT_NE(route, nullptr);
  const int checkpoints = static_cast<int>(route->checkpoints().size());
  const double start = g.now(), budget = kBudget[truck][level];
  while (route->counter < checkpoints && g.now() - start < budget) {
    g.engine.RunFrames(30);
    ASSERT_FALSE(GameUI::instance(g.engine)->crash_dialog->activeSelf()) << "crashed before checkpoint " << route->counter;
  }
  const double took = g.now() - start;
  Debug::SetStderr(true);
  RecordProperty("simulated_seconds", std::to_string(took));
  ASSERT_EQ(route->counter, checkpoints) << "stuck before checkpoint " << route->counter << " after " << took << " s";

  // Paid once: the finish bonus, besides the close-encounter and tyre-burn bonuses on the way.
  EXPECT_NE(route->trigger_type(), 0);
  EXPECT_EQ(g.store.GetInt("level_" + n + "_awarded", 0), 1);
  int finishes = 0, sum = 0;
  for (int32_t p : g.store.payments) {
    sum += p;
    if (p == route->finish_level_bonus) ++finishes;
    else EXPECT_TRUE(onTheWay.count(p)) << "an unexpected payment of " << p;
  }
  EXPECT_EQ(finishes, 1);
  RecordProperty("bonus_coins", std::to_string(sum - route->finish_level_bonus));
  EXPECT_EQ(g.store.GetInt("coins", 0), coinsBefore + sum);

  // Finishing it again pays nothing and says so with an empty bonus text.
  const int32_t coinsAfter = g.store.GetInt("coins", 0);
  g.Load("Scene");
  route = CheckpointController::instance(g.engine);
  ASSERT_NE(route, nullptr);
  for (int i = 0; i < checkpoints; ++i) route->NextCheckpoint(route->checkpoints()[static_cast<size_t>(i)].get());
  EXPECT_EQ(g.store.GetInt("coins", 0), coinsAfter);
  EXPECT_FALSE(route->allow_bonus);
  GameUI* hud = GameUI::instance(g.engine);
  const bool last = level == kLevels - 1;
  EXPECT_EQ((last ? hud->finish_game_level_bonus : hud->finish_level_bonus)->text, "");
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, AutopilotLevels,
    ::testing::Combine(::testing::Range(0, kTrucks), ::testing::Range(0, kLevels), ::testing::Bool()),
    [](const auto& param) {
      return "Truck" + std::to_string(std::get<0>(param.param)) + "Level" + std::to_string(std::get<1>(param.param)) +
             (std::get<2>(param.param) ? "Upgraded" : "");
    });
