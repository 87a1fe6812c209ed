// The shipped level scene, driven headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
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

// The inside camera of every truck sits at the driver's eye, in the cab behind the windscreen,
// and looks out: the cab and the glass lie wholly before its near clip plane (so they are not
// drawn from inside), and nothing else of the truck stands between the eye and the road ahead.
TEST(LevelScene, TheInsideCameraSeesTheRoadFromTheDriversSeatOfEveryTruck) {
  for (int i = 0; i < 5; ++i) {
    LevelScene s;
    s.store.SetInt("firstrun", 1);
    s.store.SetInt("selected_vehicle", i);
    s.store.SetInt("tutorial_0", 1);
    Debug::SetStderr(false);
    s.Load("Scene");
    s.engine.RunFrames(1);
    Debug::SetStderr(true);
    GameObject* truck = s.truck(i);
    GameObject* eyeObject = truck->Find("InsideCamera");
    ASSERT_NE(eyeObject, nullptr) << i;
    auto* camera = eyeObject->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr) << i;
    const Vec3 eye = eyeObject->transform().position(), forward = eyeObject->transform().forward();
    const float nearPlane = camera->nearClipPlane;
    auto bounds = [&](const std::string& path, Vec3& lo, Vec3& hi) {
      GameObject* o = truck->Find(path);
      ASSERT_NE(o, nullptr) << i << " " << path;
      o->GetComponent<MeshRenderer>()->WorldBounds(lo, hi);
    };
    Vec3 cabLo, cabHi;
    bounds("Body/Cab", cabLo, cabHi);
    EXPECT_TRUE(glm::all(glm::greaterThan(eye, cabLo)) && glm::all(glm::lessThan(eye, cabHi))) << "truck " << i << ": the eye is in the cab";
    EXPECT_GT(eye.y, (cabLo.y + cabHi.y) * 0.5f) << "truck " << i << ": at seated eye height";
    for (const char* part : {"Body/Cab", "Body/Windscreen"}) {
      Vec3 lo, hi;
      bounds(part, lo, hi);
      for (int c = 0; c < 8; ++c) {
        Vec3 corner((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z);
        EXPECT_LT(glm::dot(corner - eye, forward), nearPlane) << "truck " << i << ": " << part << " shows from inside";
      }
    }
    // Looking ahead and down at the road: no part of the truck in the way past the near plane.
    for (float down : {0.05f, 0.15f, 0.3f}) {
      Vec3 dir = forward + Vec3(0, -down, 0);  // one unit forward per step
      for (auto* r : truck->GetComponentsInChildren<MeshRenderer>()) {
        Vec3 lo, hi;
        r->WorldBounds(lo, hi);
        float enter = nearPlane, leave = 1000.f;
        for (int a = 0; a < 3; ++a) {
          if (std::abs(dir[a]) < 1e-6f) {
            if (eye[a] < lo[a] || eye[a] > hi[a]) enter = leave + 1;
            continue;
          }
          float t0 = (lo[a] - eye[a]) / dir[a], t1 = (hi[a] - eye[a]) / dir[a];
          enter = std::max(enter, std::min(t0, t1));
          leave = std::min(leave, std::max(t0, t1));
        }
        EXPECT_GT(enter, leave) << "truck " << i << ": " << r->gameObject()->Path() << " blocks the view " << down;
      }
    }
  }
}

namespace {
// Contrast of two colours as the eye sees it, from 1 (the same) to 21 (black on white).
float Contrast(Vec4 a, Vec4 b) {
  auto luminance = [](Vec4 c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
  };
  float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
}  // namespace

// A bonus pop-up such as "+10 Close Encounter" reads over the sky, the road, grass and sand: its
// letters or their outline stand out clearly from each.
TEST(LevelScene, BonusPopUpsReadOverSkyRoadAndGround) {
  LevelScene s;
  s.store.SetInt("firstrun", 1);
  Debug::SetStderr(false);
  s.Load("Scene");
  Debug::SetStderr(true);
  auto* pop = s.engine.Find("HUD/BonusText")->GetComponent<Text>();
  ASSERT_NE(pop, nullptr);
  EXPECT_GT(pop->outlineWidth, 0.f);
  auto colourOf = [&](const char* path) {
    GameObject* o = s.engine.Find(path);
    auto* r = o ? o->GetComponentInChildren<MeshRenderer>(true) : nullptr;
    EXPECT_NE(r, nullptr) << path;
    return r ? r->color : Vec4(0.f);
  };
  auto* sky = s.engine.Find("MainCamera")->GetComponent<Camera>();
  ASSERT_NE(sky, nullptr);
  const std::vector<std::pair<const char*, Vec4>> backgrounds = {
      {"sky", sky->clearColor},
      {"road", colourOf("Levels/Level0/Road/Surface")},
      {"grass", colourOf("Terrain1")},
      {"sand", colourOf("Terrain2")},
  };
  for (auto& [name, colour] : backgrounds) {
    float best = Contrast(pop->color, colour);
    if (pop->outlineWidth > 0.f) best = std::max(best, Contrast(pop->outlineColor, colour));
    EXPECT_GE(best, 4.5f) << name;
  }
  EXPECT_GE(Contrast(pop->color, pop->outlineColor), 4.5f) << "the letters stand out from their outline";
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
