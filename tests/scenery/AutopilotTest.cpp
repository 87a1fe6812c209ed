// The autopilot: the speed it plans for a target and the bend after it, that it drives to a target
// off to one side, and that it backs out of a wall and tries again.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/TruckFixture.h"
#include "scenery/Autopilot.h"

using namespace hw;
using namespace hw::test;

namespace {

struct AutopilotDrive : TruckFixture {
  Autopilot* pilot = nullptr;
  GameObject* goal = nullptr;
  void SetUp() override {
    TruckFixture::SetUp();
    goal = engine.CreateObject("Goal");
    pilot = truck.root->AddComponent<Autopilot>();
    pilot->target = Ref<Transform>(&goal->transform());
  }
  float DistanceToGoal() const {
    Vec3 d = goal->transform().position() - truck.root->transform().position();
    return std::hypot(d.x, d.z);
  }
};

}  // namespace

TEST(AutopilotPlan, SlowsForTargetsOffTheNoseAndForBendsAhead) {
  Autopilot pilot;
  pilot.cruiseSpeed = 100.f;
  pilot.cornerSpeed = 25.f;
  pilot.brakingDecel = 4.f;
  pilot.turnGrip = 4.f;
  pilot.turnRoom = 15.f;
  struct Case {
    float offNose, bend, distance, maximumSpeed, low, high;
  } cases[] = {
      {0, 0, 500, 200, 100, 100},      // open road: the cruise speed
      {0, 0, 500, 80, 76, 76},         // never above 95% of the truck's own top speed
      {90, 0, 500, 200, 25, 25},       // target beside or behind: crawl round
      {30, 0, 500, 200, 62, 63},       // half way between
      {0, 90, 0, 200, 27.5f, 28.5f},   // at a right-angled bend: sqrt(4 * 15 / tan 45°) m/s
      {0, 20, 0, 200, 65, 67},         // a gentle bend allows more
      {0, 170, 0, 200, 25, 25},        // a hairpin: no slower than the corner speed
      {0, 90, 60, 200, 80.5f, 81.5f},  // 60 m before it: sqrt(7.75² + 2 * 4 * 56) m/s, braking in hand
  };
  for (const Case& c : cases) {
    float v = pilot.PlannedSpeed(c.offNose, c.bend, c.distance, c.maximumSpeed);
    EXPECT_GE(v, c.low) << c.offNose << " " << c.bend << " " << c.distance;
    EXPECT_LE(v, c.high) << c.offNose << " " << c.bend << " " << c.distance;
  }
}

TEST_F(AutopilotDrive, DrivesToATargetOffToOneSide) {
  goal->transform().SetPosition({40, 0, 60});
  float closest = DistanceToGoal();
  for (int i = 0; i < 60 * 15 && closest > 3.f; ++i) {
    engine.RunFrames(1);
    closest = std::min(closest, DistanceToGoal());
  }
  EXPECT_LT(closest, 3.f);
}

TEST_F(AutopilotDrive, BacksOutOfAWallAndTriesAgain) {
  goal->transform().SetPosition({0, 0, 80});
  GameObject* wall = engine.CreateObject("Wall");
  wall->transform().SetPosition({0, 1.5f, 10});
  wall->AddComponent<BoxCollider>()->size = {6, 3, 1};
  wall->GetComponent<BoxCollider>()->RefreshShape();
  bool backedOut = false, triedAgain = false;
  for (int i = 0; i < 60 * 20 && !triedAgain; ++i) {
    engine.RunFrames(1);
    if (truck.controller->forwardSpeed() < -3.f) backedOut = true;
    if (backedOut && truck.controller->controls.gas) triedAgain = true;
  }
  EXPECT_TRUE(backedOut);
  EXPECT_TRUE(triedAgain);
}

TEST_F(AutopilotDrive, WithoutATargetItLetsGo) {
  goal->transform().SetPosition({0, 0, 80});
  engine.RunFrames(30);
  ASSERT_TRUE(truck.controller->controls.gas);
  pilot->target = Ref<Transform>();
  engine.RunFrames(2);  // at least one physics step
  EXPECT_FALSE(truck.controller->controls.gas);
  EXPECT_FALSE(truck.controller->controls.brake);
}
