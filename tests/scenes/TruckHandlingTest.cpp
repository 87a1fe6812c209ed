// How the shipped trucks drive, on the first level's straight with its route and traffic taken
// away: each starts briskly and reaches its top speed, none rolls over at full lock, each can burn
// its tyres for the bonus, and one upgrade step of any stat makes a difference the player feels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SceneHarness.h"
#include "level/DriftBonus.h"
#include "level/GameUI.h"
#include "level/VehicleSelection.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/vehicle/VehicleController.h"

using namespace hw;
using namespace hw::test;

namespace {

constexpr float kKmh = 3.6f;

struct Stats {
  float speed = 0.f, acceleration = 0.f, brakes = 0.f;
};

// One truck on an empty straight, with the stats a new profile gives it (or the ones asked for):
// the plain round the first level, with the level's hills, road and traffic taken away, so that
// what is measured is the truck and not the ground.
struct TestDrive : SceneHarness {
  VehicleController* car = nullptr;

  explicit TestDrive(int truck, Stats change = {}) {
    Debug::SetStderr(false);
    Load("Garage");  // a new profile's first garage visit writes every truck's starting stats
    engine.RunFrames(1);
    const std::string key = "vehicle_" + std::to_string(truck);
    store.SetFloat(key + "_speed", store.GetFloat(key + "_speed", 0.f) + change.speed);
    store.SetFloat(key + "_acceleration", store.GetFloat(key + "_acceleration", 0.f) + change.acceleration);
    store.SetFloat(key + "_brakes", store.GetFloat(key + "_brakes", 0.f) + change.brakes);
    store.SetInt("selected_vehicle", truck);
    store.SetInt("tutorial_0", 1);
    Load("Scene");
    engine.Find("Levels/Level0/Route")->SetActive(false);
    engine.Find("Levels/Level0/Traffic")->SetActive(false);
    engine.Find("Levels/Level0/Ground")->SetActive(false);
    engine.RunFrames(1);
    car = VehicleSelection::instance(engine)->CarController();
    if (car) car->transform().SetPosition({0.f, 0.2f, -8.f});
    engine.RunFrames(30);  // settle on the suspension
    Debug::SetStderr(true);
  }
  double now() { return engine.time().realtimeSinceStartup(); }
  // Full gas until the speed (km/h) is reached; the simulated seconds it took, or -1.
  double TimeTo(float kmh, double limit = 40.0) {
    car->controls = {};
    car->controls.gas = true;
    const double start = now();
    while (car->forwardSpeed() < kmh) {
      if (now() - start > limit) return -1.0;
      engine.RunFrames(1);
    }
    return now() - start;
  }
  // Full brake until stopped; the distance it took, in metres.
  float StoppingDistance() {
    car->controls = {};
    car->controls.brake = true;
    const Vec3 from = car->transform().position();
    for (int i = 0; i < 1200 && car->forwardSpeed() > 1.f; ++i) engine.RunFrames(1);
    return glm::distance(from, car->transform().position());
  }
  bool Crashed() { return GameUI::instance(engine)->crash_dialog->activeSelf(); }
};

float Roll(const Transform& t) {
  float z = t.eulerAngles().z;
  return z > 180.f ? 360.f - z : z;
}

class EveryTruck : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(EveryTruck, StartsBrisklyReachesItsTopSpeedAndStaysUprightAtFullLock) {
  TestDrive d(GetParam());
  ASSERT_NE(d.car, nullptr);
  d.car->controls.gas = true;
  d.engine.RunFor(1.0);
  const float start = d.car->forwardSpeed() / kKmh;  // m/s gained in the first second
  EXPECT_GE(start, 4.f);
  EXPECT_LE(start, 6.5f);
  EXPECT_GT(d.TimeTo(d.car->maximumSpeed * 0.97f), 0.0) << "never reaches " << d.car->maximumSpeed;

  // Full lock at a good speed, gas held to keep it there: it scrubs speed but never tips.
  d.car->tiltSteering = false;
  d.car->steeringWheel = true;
  d.car->controls.brake = true;
  d.car->controls.gas = false;
  while (d.car->forwardSpeed() > 70.f) d.engine.RunFrames(1);
  d.car->SetSteeringWheel(1.f);
  float worst = 0.f;
  for (int i = 0; i < 300; ++i) {
    d.car->controls.brake = false;
    d.car->controls.gas = d.car->forwardSpeed() < 70.f;
    d.engine.RunFrames(1);
    worst = std::max(worst, Roll(d.car->transform()));
  }
  EXPECT_LT(worst, 10.f);
  EXPECT_FALSE(d.Crashed());
}

TEST_P(EveryTruck, BurnsItsTyresAtSpeedForTheBonus) {
  TestDrive d(GetParam());
  auto* burn = d.car->gameObject()->GetComponent<DriftBonus>();
  ASSERT_NE(burn, nullptr);
  ASSERT_GT(d.TimeTo(static_cast<float>(burn->speed_threshold) + 15.f), 0.0);
  const int32_t before = d.store.GetInt("coins", 0);
  d.engine.injectedInput()->SetKey(Key::Space, true);  // gas with the handbrake: the rear wheels spin
  d.engine.RunFor(2.0);
  EXPECT_EQ(d.store.GetInt("coins", 0), before + burn->bonus_points);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryTruck, ::testing::Range(0, 5),
                         [](const auto& param) { return "Truck" + std::to_string(param.param); });

TEST(TruckUpgrades, EachStepOfEachStatIsFelt) {
  // The garage's steps: 10 km/h, 500 N·m of engine, 200 N·m of brakes. One drive at a time: the
  // level's components find their scene through its registered instances.
  struct Run {
    float top;
    double to80;
    float stop;
  };
  auto drive = [](Stats change) {
    TestDrive d(0, change);
    Run r{d.car->maximumSpeed, d.TimeTo(80.f), 0.f};
    r.stop = d.StoppingDistance();
    return r;
  };
  const Run stock = drive({}), faster = drive({.speed = 10.f}), stronger = drive({.acceleration = 500.f}),
            firmer = drive({.brakes = 200.f});
  ASSERT_GT(stock.to80, 0.0);
  EXPECT_FLOAT_EQ(faster.top, stock.top + 10.f);
  EXPECT_LT(stronger.to80, stock.to80 * 0.95) << "0-80 km/h: " << stock.to80 << " s against " << stronger.to80 << " s";
  EXPECT_LT(firmer.stop, stock.stop * 0.92f) << "stopping from 80 km/h: " << stock.stop << " m against " << firmer.stop << " m";
  {
    TestDrive d(0, {.speed = 10.f});
    EXPECT_GT(d.TimeTo(stock.top + 7.f), 0.0) << "the extra 10 km/h is reachable";
  }
}
