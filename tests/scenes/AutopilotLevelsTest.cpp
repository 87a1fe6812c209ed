// Every shipped level can be driven to its finish: the autopilot takes the first truck, with the
// stats a new profile gives it, through each level's checkpoints without crashing.
#include <gtest/gtest.h>

#include "SceneHarness.h"
#include "app/AutopilotSystem.h"
#include "level/CheckpointController.h"
#include "level/GameUI.h"
#include "platform/core/Log.h"

using namespace hw;
using namespace hw::test;

namespace {

constexpr int kLevels = 15;
constexpr double kTimeLimit = 240.0;  // simulated seconds per level

class AutopilotLevels : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(AutopilotLevels, FinishesTheLevelWithoutCrashing) {
  int level = GetParam();
  SceneHarness s;
  // A profile after its first garage visit: truck 0 with its starting stats, tutorials seen.
  s.store.SetInt("firstrun", 1);
  s.store.SetInt("selected_level", level);
  s.store.SetInt("selected_vehicle", 0);
  s.store.SetFloat("vehicle_0_speed", 110.f);
  s.store.SetFloat("vehicle_0_acceleration", 3000.f);
  s.store.SetFloat("vehicle_0_brakes", 1200.f);
  for (int i = 0; i < kLevels; ++i) s.store.SetInt("tutorial_" + std::to_string(i), 1);
  AutopilotSystem pilot(s.engine, {.keepGoing = false});
  Debug::SetStderr(false);
  s.Load("Scene");
  auto* route = CheckpointController::instance();
  ASSERT_NE(route, nullptr);
  int checkpoints = static_cast<int>(route->checkpoints().size());
  while (route->counter < checkpoints && s.engine.time().realtimeSinceStartup() < kTimeLimit) {
    s.engine.RunFrames(60);
    ASSERT_FALSE(GameUI::instance()->crash_dialog->activeSelf()) << "crashed at checkpoint " << route->counter;
  }
  Debug::SetStderr(true);
  EXPECT_EQ(route->counter, checkpoints) << "stuck before checkpoint " << route->counter << " after "
                                          << s.engine.time().realtimeSinceStartup() << " s";
  EXPECT_NE(route->trigger_type(), 0);
  EXPECT_EQ(s.store.GetInt("level_" + std::to_string(level) + "_awarded", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, AutopilotLevels, ::testing::Range(0, kLevels),
                         [](const auto& param) { return "Level" + std::to_string(param.param); });
