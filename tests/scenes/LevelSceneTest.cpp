// The shipped level scene, driven headless.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "app/AutopilotSystem.h"
#include "platform/core/Log.h"
#include "level/CheckpointController.h"
#include "level/GameUI.h"
#include "level/LevelConfiguration.h"
#include "level/LevelSelection.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/FollowCamera.h"

using namespace hw;
using namespace hw::test;

namespace {

struct LevelScene : SceneHarness {
  GameObject* truck(int i) { return engine.Find("Vehicles/Truck" + std::to_string(i)); }
  // Puts the truck on a checkpoint and lets the physics see it there.
  void PlaceOn(GameObject* car, GameObject* checkpoint) {
    car->transform().SetPosition(checkpoint->transform().position() + Vec3(0, 0.2f, 0));
    car->transform().SetRotation(checkpoint->transform().rotation());
    if (auto* rb = car->GetComponent<Rigidbody>()) rb->SetVelocity(Vec3(0.f));
    engine.RunFrames(3);
  }
};

}  // namespace

TEST(LevelScene, StartUpOrderBringsUpTheSelectedLevelAndVehicle) {
  LevelScene s;
  s.store.SetInt("firstrun", 1);
  s.store.SetInt("selected_level", 2);
  s.store.SetInt("selected_vehicle", 1);
  s.Load("Scene");
  // On creation: only level 2 is alive, and it brought its route to life.
  GameObject* level2 = s.engine.Find("Levels/Level2");
  ASSERT_NE(level2, nullptr);
  EXPECT_TRUE(level2->ActiveInHierarchy());
  EXPECT_FALSE(s.engine.Find("Levels/Level0")->activeSelf());
  EXPECT_EQ(CheckpointController::instance(s.engine), level2->Find("Route")->GetComponent<CheckpointController>());
  EXPECT_EQ(LevelConfiguration::instance(s.engine), level2->GetComponent<LevelConfiguration>());
  EXPECT_FALSE(s.truck(1)->activeSelf());  // vehicles come up when the scene starts
  s.engine.RunFrames(1);
  // On start: vehicle 1 active, followed, placed on level 2's marker with its arrow handed over.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.truck(i)->activeSelf(), i == 1) << i;
  EXPECT_EQ(s.engine.Find("MainCamera")->GetComponent<FollowCamera>()->target.get(), &s.truck(1)->transform());
  Vec3 marker = level2->Find("Start")->transform().position();
  EXPECT_LT(glm::distance(s.truck(1)->transform().position(), marker), 0.5f);
  EXPECT_EQ(CheckpointController::instance(s.engine)->arrow.get(), &s.truck(1)->Find("Arrow")->transform());
  EXPECT_FLOAT_EQ(s.engine.time().timeScale(), 1.f);  // no tutorial on level 2
  EXPECT_FALSE(GameUI::instance(s.engine)->dialog_showing);
}

TEST(LevelScene, TheFirstLevelShowsItsTutorialAfterTheHudStarted) {
  LevelScene s;
  s.Load("Scene");
  s.engine.RunFrames(1);
  EXPECT_TRUE(s.engine.Find("HUD/Tutorial0")->activeSelf());
  EXPECT_TRUE(s.engine.Find("HUD/Tutorial0/Box0")->activeSelf());
  EXPECT_FLOAT_EQ(s.engine.time().timeScale(), 0.01f);
  EXPECT_EQ(s.store.GetInt("tutorial_0", 0), 1);
}

TEST(LevelScene, PlacingTheTruckOnEachCheckpointInTurnFinishesTheLevelOnce) {
  LevelScene s;
  s.store.SetInt("firstrun", 1);
  s.store.SetInt("selected_level", 4);
  s.store.SetInt("coins", 50);
  s.store.SetInt("level_current_reach", 4);
  s.Load("Scene");
  s.engine.RunFrames(30);
  auto* route = CheckpointController::instance(s.engine);
  ASSERT_NE(route, nullptr);
  size_t count = route->checkpoints().size();
  ASSERT_GE(count, 4u);
  for (size_t i = 0; i < count; ++i) {
    GameObject* cp = route->checkpoints()[i].get();
    ASSERT_TRUE(cp->activeSelf()) << i;
    s.PlaceOn(s.truck(0), cp);
    EXPECT_FALSE(cp->activeSelf()) << i;
  }
  EXPECT_EQ(s.store.GetInt("coins", 0), 50 + route->finish_level_bonus);
  EXPECT_EQ(s.store.GetInt("level_4_awarded", 0), 1);
  EXPECT_TRUE(s.engine.Find("HUD/FinishDialog")->activeSelf());
  EXPECT_EQ(s.engine.Find("HUD/FinishDialog/Bonus")->GetComponent<Text>()->text,
            "Level  finish  bonus:  " + std::to_string(route->finish_level_bonus));
  EXPECT_FLOAT_EQ(s.engine.time().timeScale(), 0.05f);
  EXPECT_EQ(s.store.GetInt("level_current_reach", 0), 5);
}

TEST(LevelScene, EveryLevelHasAStartMarkerAndFourToTwelveCheckpoints) {
  LevelScene s;
  s.Load("Scene");
  auto* selection = s.engine.Find("Systems")->GetComponent<LevelSelection>();
  ASSERT_GE(selection->levelCount(), 13);
  for (int i = 0; i < selection->levelCount(); ++i) {
    GameObject* root = selection->levels[static_cast<size_t>(i)].get();
    ASSERT_NE(root, nullptr) << i;
    EXPECT_NE(root->Find("Start"), nullptr) << i;
    size_t gates = root->Find("Route")->children().size();
    EXPECT_GE(gates, 4u) << i;
    EXPECT_LE(gates, 12u) << i;
  }
}

#include "level/VehicleSelection.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/VehicleController.h"

TEST(LevelScene, OnScreenPedalsAndButtonsDriveTheSelectedTruck) {
  LevelScene s;
  s.store.SetInt("firstrun", 1);
  s.store.SetInt("controls", 1);  // the buttons scheme
  s.store.SetInt("selected_level", 3);
  s.Load("Scene");
  s.engine.RunFrames(2);
  VehicleController* car = VehicleSelection::instance(s.engine)->CarController();
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(s.engine.Find("HUD/LeftButton")->activeSelf());
  EXPECT_FALSE(s.engine.Find("HUD/SteeringWheel")->activeSelf());
  auto press = [&](const char* path, bool down) {
    UiRect r;
    ASSERT_TRUE(s.systems.ui.RectOf(*s.engine.Find(path), r)) << path;
    s.engine.injectedInput()->SetPointer(r.center(), down);
    s.engine.RunFrames(1);
  };
  press("HUD/GasPedal", true);
  EXPECT_TRUE(car->controls.gas);
  press("HUD/GasPedal", false);
  EXPECT_FALSE(car->controls.gas);
  press("HUD/LeftButton", true);
  EXPECT_TRUE(car->controls.left);
  press("HUD/LeftButton", false);
  EXPECT_FALSE(car->controls.left);
}

// The demo (`haulway --autopilot`) finds its own way from the menu into the first level: Play in
// the menu, Play in the garage (which writes a new profile's defaults), level 1 on the level page.
TEST(AutopilotDemo, PlaysThroughTheMenusIntoTheFirstLevel) {
  SceneHarness s;
  AutopilotSystem pilot(s.engine, {.playsMenus = true});
  Debug::SetStderr(false);
  s.Load("Menu");
  std::vector<std::string> seen{"Menu"};
  while (s.engine.sceneName() != "Scene" && s.now() < 20.0) {
    s.engine.RunFrames(10);
    if (s.engine.sceneName() != seen.back()) seen.push_back(s.engine.sceneName());
  }
  Debug::SetStderr(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"Menu", "Garage", "SelectLevel", "Scene"}));
  EXPECT_EQ(s.store.GetInt("firstrun", 0), 1);
  EXPECT_EQ(s.store.GetInt("selected_level", -1), 0);
}

// The autopilot steers past the player's scheme: the controls the profile asks for stay on screen
// while it drives (the demo shows them too), and the truck is the player's again when it lets go.
TEST(LevelScene, TheAutopilotLeavesThePlayersSteeringSchemeAlone) {
  struct Case {
    int controls;
    bool tilt, wheel, buttonsShown;
  } cases[] = {{1, false, false, true}, {0, true, false, false}};
  for (const Case& c : cases) {
    LevelScene s;
    s.store.SetInt("firstrun", 1);
    s.store.SetInt("controls", c.controls);
    s.Load("Scene");
    auto pilot = std::make_unique<AutopilotSystem>(s.engine, AutopilotSystem::Settings{.keepGoing = false});
    s.engine.RunFrames(2);
    VehicleController* car = VehicleSelection::instance(s.engine)->CarController();
    ASSERT_NE(car, nullptr);
    auto expectPlayersScheme = [&](const char* when) {
      EXPECT_EQ(car->tiltSteering, c.tilt) << "controls " << c.controls << ", " << when;
      EXPECT_EQ(car->steeringWheel, c.wheel) << "controls " << c.controls << ", " << when;
      EXPECT_EQ(s.engine.Find("HUD/LeftButton")->activeSelf(), c.buttonsShown) << "controls " << c.controls << ", " << when;
      EXPECT_FALSE(s.engine.Find("HUD/SteeringWheel")->activeSelf()) << "controls " << c.controls << ", " << when;
    };
    s.engine.RunFrames(60);
    ASSERT_TRUE(car->steeringOverridden()) << "the autopilot is driving";
    expectPlayersScheme("while the autopilot drives");
    pilot->StopDriving();  // as "autopilot off" does
    pilot.reset();
    s.engine.RunFrames(2);
    EXPECT_FALSE(car->steeringOverridden());
    EXPECT_FALSE(car->controls.gas);
    expectPlayersScheme("after the autopilot let go");
  }
}
