// The levels punish a careless driver. A reckless driver (full throttle, steering straight at the
// next gate, never braking) takes the starter truck through every shipped level; the hazards beside
// and on the road must end at least half of those runs: some by rolling the truck over, and on at
// least two of the cargo levels by throwing the load off the bed. The careful drive of the same
// levels finishing within budget is proven by the autopilot's level tests.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "level/CheckpointController.h"
#include "level/CrashDetector.h"
#include "level/GameUI.h"
#include "level/VehicleSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/VehicleController.h"
#include "scenery/Autopilot.h"
#include "scenery/CargoLoader.h"
#include "shared/Tags.h"

using namespace hw;
using hw::test::BasicSceneHarness;

namespace {

constexpr int kLevels = 15;
constexpr double kSeconds = 90.0;  // simulated seconds a reckless run may last

enum class Outcome { Finished, RolledOver, LostCargo, Drowned, TimedOut };

const char* Name(Outcome o) {
  switch (o) {
    case Outcome::Finished: return "finished";
    case Outcome::RolledOver: return "rolled over";
    case Outcome::LostCargo: return "lost the cargo";
    case Outcome::Drowned: return "drove into water";
    case Outcome::TimedOut: return "timed out";
  }
  return "?";
}

// A box of the load outside the trigger zone around the bed.
bool CargoOffTheBed(Engine& engine) {
  auto* loader = engine.FindObjectOfType<CargoLoader>();
  if (!loader || !loader->zone) return false;
  auto* zone = loader->zone->GetComponent<BoxCollider>();
  if (!zone) return false;
  for (GameObject* box : engine.FindGameObjectsWithTag(tags::kCargo)) {
    Vec3 local = loader->zone->transform().InverseTransformPoint(box->transform().position()) - zone->center;
    for (int a = 0; a < 3; ++a)
      if (std::fabs(local[a]) > zone->size[a] * 0.5f) return true;
  }
  return false;
}

Outcome DriveRecklessly(int level) {
  BasicSceneHarness<> g;
  g.Load("Garage");  // a new profile's first garage visit writes the trucks' starting stats
  g.engine.RunFrames(1);
  g.store.SetInt("selected_vehicle", 0);
  g.store.SetInt("selected_level", level);
  for (int i = 0; i < kLevels; ++i) g.store.SetInt("tutorial_" + std::to_string(i), 1);
  g.Load("Scene");
  g.engine.RunFrames(1);
  VehicleController* car = VehicleSelection::instance(g.engine)->CarController();
  auto* route = CheckpointController::instance(g.engine);
  if (!car || !route) {
    ADD_FAILURE() << "level " << level + 1 << " came up without its truck or route";
    return Outcome::TimedOut;
  }
  // The autopilot told to drive like this: its speed plan never below the truck's top speed, its
  // aim always the gate itself, and no backing out.
  auto* pilot = car->gameObject()->AddComponent<Autopilot>();
  pilot->cruiseSpeed = pilot->cornerSpeed = 1000.f;
  pilot->lookAhead = 1e6f;
  pilot->stuckSeconds = pilot->noProgressSeconds = 1e6f;
  const auto& gates = route->checkpoints();
  const int count = static_cast<int>(gates.size());
  const double start = g.now();
  while (g.now() - start < kSeconds) {
    if (route->counter >= count) return Outcome::Finished;
    pilot->target = Ref<Transform>(&gates[static_cast<size_t>(route->counter)]->transform());
    g.engine.RunFrames(1);
    if (GameUI::instance(g.engine)->crash_dialog->activeSelf()) {
      if (CrashDetector::IsRolledOver(car->transform().eulerAngles().z)) return Outcome::RolledOver;
      if (CargoOffTheBed(g.engine)) return Outcome::LostCargo;
      return Outcome::Drowned;
    }
  }
  return Outcome::TimedOut;
}

}  // namespace

TEST(RecklessDriver, CrashesOnHalfTheLevelsRollingOverOnSomeAndLosingTheCargoOnTwo) {
  const std::vector<int> cargoLevels = {5, 10, 13};
  Debug::SetStderr(false);
  std::vector<Outcome> outcomes;
  for (int level = 0; level < kLevels; ++level) outcomes.push_back(DriveRecklessly(level));
  Debug::SetStderr(true);
  int crashes = 0, rolls = 0, cargo = 0;
  for (int level = 0; level < kLevels; ++level) {
    Outcome o = outcomes[static_cast<size_t>(level)];
    std::cout << "level " << level + 1 << ": " << Name(o) << "\n";
    RecordProperty("level" + std::to_string(level + 1), Name(o));
    crashes += o == Outcome::RolledOver || o == Outcome::LostCargo || o == Outcome::Drowned;
    rolls += o == Outcome::RolledOver;
  }
  for (int level : cargoLevels) cargo += outcomes[static_cast<size_t>(level)] == Outcome::LostCargo;
  EXPECT_GE(crashes * 2, kLevels);
  EXPECT_GE(rolls, 2);
  EXPECT_GE(cargo, 2);
}
