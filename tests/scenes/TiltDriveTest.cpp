// Level 1 driven to its finish by tilting alone: the tilt scheme ("controls" = 0), a finger on
// the gas pedal, and the phone tilted towards the next gate; no autopilot and no steering keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "SceneHarness.h"
#include "level/CheckpointController.h"
#include "level/GameUI.h"
#include "level/VehicleSelection.h"
#include "platform/core/Log.h"
#include "platform/vehicle/VehicleController.h"

using namespace hw;
using namespace hw::test;

TEST(TiltDrive, TheFirstLevelFinishesByTiltingTowardsTheNextGate) {
  SceneHarness g;
  Debug::SetStderr(false);
  g.Load("Garage");  // a new profile's first garage visit writes the trucks' starting stats
  g.engine.RunFrames(1);
  g.store.SetInt("controls", 0);
  g.store.SetInt("selected_level", 0);
  g.store.SetInt("tutorial_0", 1);
  g.Load("Scene");
  g.engine.RunFrames(1);
  VehicleController* car = VehicleSelection::instance(g.engine)->CarController();
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(car->tiltSteering);
  auto* route = CheckpointController::instance(g.engine);
  ASSERT_NE(route, nullptr);
  UiRect gas;
  ASSERT_TRUE(g.systems.ui.RectOf(*g.engine.Find("HUD/GasPedal"), gas));
  InjectedInput& in = *g.engine.injectedInput();

  const int gates = static_cast<int>(route->checkpoints().size());
  bool onGas = false;
  const double start = g.now();
  while (route->counter < gates && g.now() - start < 60.0) {
    Transform& truck = car->transform();
    Vec3 local = truck.InverseTransformPoint(route->checkpoints()[static_cast<size_t>(route->counter)]->transform().position());
    float angle = std::atan2(local.x, local.z);  // radians, positive: the gate is to the right
    // Dip the right side to turn right: full lock (0.4 g at the shipped sensitivity) from 0.5 rad off.
    float roll = std::clamp(angle * 0.8f, -0.45f, 0.45f);
    in.state.acceleration = Vec3(std::sin(roll), -std::cos(roll), 0.f);
    bool wantGas = car->forwardSpeed() < (std::fabs(angle) > 0.4f ? 25.f : 55.f);
    if (wantGas != onGas) in.SetFinger(0, gas.center(), wantGas ? Touch::Phase::Began : Touch::Phase::Ended);
    onGas = wantGas;
    g.engine.RunFrames(1);
    ASSERT_FALSE(GameUI::instance(g.engine)->crash_dialog->activeSelf()) << "crashed before gate " << route->counter;
  }
  Debug::SetStderr(true);
  RecordProperty("simulated_seconds", std::to_string(g.now() - start));
  EXPECT_EQ(route->counter, gates) << "stuck before gate " << route->counter;
  EXPECT_EQ(g.store.GetInt("level_0_awarded", 0), 1);
}
