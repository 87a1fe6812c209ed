// Traffic driving its lane: the three ways round, the heading, and what a kinematic vehicle does
// to a truck in its way.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/TruckFixture.h"
#include "scenery/TrafficDriver.h"

using namespace hw;
using namespace hw::test;

namespace {

struct Lane {
  Engine engine;
  PhysicsWorld physics{engine};
  GameObject* lane = nullptr;
  GameObject* car = nullptr;
  TrafficDriver* driver = nullptr;

  // A car on a lane through `points`, started at once.
  void Build(std::vector<Vec3> points, const char* mode, float speed, float startDistance = 0.f) {
    lane = engine.CreateObject("Lane");
    for (size_t i = 0; i < points.size(); ++i)
      engine.CreateObject("P" + std::to_string(i), lane)->transform().SetPosition(points[i]);
    car = engine.CreateObject("Car");
    car->SetActive(false);
    car->AddComponent<Rigidbody>()->isKinematic = true;
    auto* box = car->AddComponent<BoxCollider>();
    box->size = {1.8f, 1.4f, 4.f};
    driver = car->AddComponent<TrafficDriver>();
    driver->lane = lane;
    driver->mode = mode;
    driver->speed = speed;
    driver->startDistance = startDistance;
    driver->turnRate = 720.f;
    car->SetActive(true);
    engine.RunFrames(1);
  }
  Vec3 At() const { return car->transform().position(); }
  Vec3 Heading() const { return car->transform().forward(); }
  // Runs whole fixed steps: `seconds` of driving.
  void Drive(double seconds) { engine.RunFor(seconds); }
};

float Near(Vec3 a, Vec3 b) { return glm::length(a - b); }

}  // namespace

TEST(TrafficDriver, ALoopDrivesBackFromTheLastWaypointToTheFirst) {
  Lane f;
  f.Build({{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}}, "loop", 10.f);
  EXPECT_FLOAT_EQ(f.driver->laneLength(), 80.f);
  EXPECT_LT(Near(f.At(), {0, 0, 0}), 0.2f);
  EXPECT_LT(Near(f.Heading(), {0, 0, 1}), 1e-3f);
  f.Drive(3.0);  // 30 along: 10 into the second stretch, heading +X
  EXPECT_LT(Near(f.At(), {10, 0, 20}), 0.3f);
  EXPECT_LT(Near(f.Heading(), {1, 0, 0}), 0.05f);
  f.Drive(4.0);  // 70 along: on the closing stretch, heading -X
  EXPECT_LT(Near(f.At(), {10, 0, 0}), 0.3f);
  EXPECT_LT(Near(f.Heading(), {-1, 0, 0}), 0.05f);
  f.Drive(1.0);  // round once
  EXPECT_LT(Near(f.At(), {0, 0, 0}), 0.3f);
}

TEST(TrafficDriver, PingPongTurnsRoundAtEachEnd) {
  Lane f;
  f.Build({{0, 0, 0}, {0, 0, 30}}, "pingpong", 10.f, 5.f);
  EXPECT_LT(Near(f.At(), {0, 0, 5}), 0.2f);
  f.Drive(2.0);
  EXPECT_LT(Near(f.At(), {0, 0, 25}), 0.3f);
  f.Drive(1.0);  // 5 past the far end: 5 back from it, facing home
  EXPECT_LT(Near(f.At(), {0, 0, 25}), 0.3f);
  EXPECT_LT(Near(f.Heading(), {0, 0, -1}), 0.05f);
  f.Drive(3.0);  // back past the start and out again
  EXPECT_LT(Near(f.At(), {0, 0, 5}), 0.3f);
  EXPECT_LT(Near(f.Heading(), {0, 0, 1}), 0.05f);
}

TEST(TrafficDriver, WrapReappearsAtTheStartWithoutStrikingWhatStandsThere) {
  Lane f;
  f.Build({{0, 0.7f, 0}, {0, 0.7f, 30}}, "wrap", 10.f, 20.f);
  // A crate standing where the car comes back: a jump that counted as motion (30 units in one
  // step, 1500 units/s) would fling it far and fast; the car's own speed only shoves it along.
  GameObject* crate = f.engine.CreateObject("Crate");
  crate->transform().SetPosition({0, 0.7f, 0.5f});
  auto* body = crate->AddComponent<Rigidbody>();
  body->useGravity = false;
  crate->AddComponent<BoxCollider>()->size = {1, 1, 1};
  crate->GetComponent<BoxCollider>()->RefreshShape();
  f.Drive(0.9);
  EXPECT_GT(f.At().z, 28.f);
  f.Drive(0.2);
  EXPECT_LT(f.At().z, 2.f);
  EXPECT_LT(glm::length(body->velocity()), 30.f);
  EXPECT_LT(glm::length(f.car->GetComponent<Rigidbody>()->velocity() - Vec3(0, 0, 10)), 0.5f);
}

TEST(TrafficDriver, AKinematicCarPushesATruckStandingInItsLane) {
  Engine engine;
  PhysicsWorld physics(engine);
  Truck truck = BuildTruck(engine, {0, 1.2f, 15});
  engine.RunFor(1.0);  // the truck settles on its springs
  float before = truck.root->transform().position().z;
  GameObject* lane = engine.CreateObject("Lane");
  engine.CreateObject("P0", lane)->transform().SetPosition({0, 0, 0});
  engine.CreateObject("P1", lane)->transform().SetPosition({0, 0, 60});
  GameObject* car = engine.CreateObject("Car");
  car->SetActive(false);
  car->AddComponent<Rigidbody>()->isKinematic = true;
  car->AddComponent<BoxCollider>()->size = {1.9f, 1.4f, 4.2f};
  auto* driver = car->AddComponent<TrafficDriver>();
  driver->lane = lane;
  driver->speed = 6.f;
  driver->rideHeight = 1.0f;
  car->SetActive(true);
  engine.RunFor(4.0);
  // The car drove on through where the truck stood; the truck was shoved ahead of it.
  EXPECT_GT(car->transform().position().z, 20.f);
  EXPECT_GT(truck.root->transform().position().z, before + 5.f);
}

TEST(TrafficDriver, ALaneOfFewerThanTwoWaypointsLeavesTheCarWhereItIs) {
  Lane f;
  f.Build({{5, 0, 5}}, "loop", 10.f);
  f.car->transform().SetPosition({1, 2, 3});
  f.Drive(1.0);
  EXPECT_EQ(f.At(), Vec3(1, 2, 3));
}
