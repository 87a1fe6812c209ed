/*
 * Tests the GOdrive vehicle model by building a small physics world and advancing it in whole
 * fixed steps, then reading back speed, thrust, heading and wheel positions. The GOdriveTest
 * fixture puts a car on a wide ground and lets it settle, so its tests begin from rest; they set
 * inputs on the drive component, call Steps and check the outcome. Timings count 0.02 s per step,
 * so 50 steps make one second. The traction cases reuse the fixture with parameters, while the
 * last tests need no car in a world: they check input feeding and compare the engine's SmoothDamp
 * with a written-out formula.
 */
#include <gtest/gtest.h>

#include "arcade/GOdrive.h"
#include "arcade/GUIDEdrive.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace hw::test {
namespace {

// Counts fixed steps, so tests can run whole physics steps.
struct StepCounter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

class GOdriveTest : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld physics{engine};
  // Members are initialised in declaration order, so the engine has to stay above the physics
  // world and this counter, which both use it.
  StepCounter* counter = engine.CreateObject("Counter")->AddComponent<StepCounter>();
  GameObject* car = nullptr;
  GOdrive* drive = nullptr;
  Rigidbody* body = nullptr;

  GameObject* Ground(Vec3 center, Vec3 size) {
    GameObject* g = engine.CreateObject("Ground");
    g->transform().SetPosition(center);
    g->AddComponent<BoxCollider>()->size = size;
    g->GetComponent<BoxCollider>()->RefreshShape();
    return g;
  }

  // The car: a body whose hull is out of its own probes' way, four wheel colliders, steering
  // pivots that are also the drawn wheels, and spin pivots below them.
  void BuildCar(Vec3 at) {
    car = engine.CreateObject("Car");
    car->transform().SetPosition(at);
    body = car->AddComponent<Rigidbody>();
    body->mass = 1000.f;
    body->drag = 0.3f;
    GameObject* hull = engine.CreateObject("Hull", car);
    hull->SetLayer(Layers::kIgnoreRaycast);
    hull->AddComponent<BoxCollider>()->size = {1.8f, 0.6f, 4.f};
    GameObject* colliders = engine.CreateObject("WheelColliders", car);
    // names, spots and drawn share one index, so their order must match. The names also fix the
    // paths the tests look up: "FrontLeftSteering" directly under the car and
    // "WheelColliders/FrontLeft" for the collider.
    const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    Vec3 spots[4] = {{-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}};
    drive = car->AddComponent<GOdrive>();
    Ref<Transform>* drawn[4] = {&drive->frontLeftWheelTransform, &drive->frontRightWheelTransform,
                                &drive->rearLeftWheelTransform, &drive->rearRightWheelTransform};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = engine.CreateObject(names[i], colliders);
      w->transform().SetLocalPosition(spots[i]);
      auto* wc = w->AddComponent<WheelCollider>();
      wc->radius = 0.35f;
      wc->suspensionSpring = 30000.f;
      wc->suspensionDamper = 3500.f;
      GameObject* pivot = engine.CreateObject(std::string(names[i]) + "Steering", car);
      // Starts each pivot 0.3 below its collider, at local y -0.5, so a drawn wheel only reaches
      // the place a test expects if the model moves it there.
      pivot->transform().SetLocalPosition(spots[i] - Vec3(0, 0.3f, 0));
      engine.CreateObject(std::string(names[i]) + "Rotation", pivot);
      *drawn[i] = Ref<Transform>(&pivot->transform());
    }
    hull->GetComponent<BoxCollider>()->RefreshShape();
  }

  void SetUp() override {
    // Centre -0.5 with height 1 puts the top face at y = 0. The ground reaches 3000 units each
    // way, leaving room for the long full-speed runs.
    Ground({0, -0.5f, 0}, {6000, 1, 6000});
    BuildCar({0, 0.9f, 0});
    Steps(100);  // settle
  }

  // Runs whole frames until the step counter reaches its target. A frame without a fixed step just
  // loops again, and one holding several can pass the target, so n is a minimum.
  void Steps(int n) {
    int target = counter->steps + n;
    while (counter->steps < target) engine.RunFrames(1);
  }
  float Yaw() const { return car->transform().eulerAngles().y; }
};

TEST_F(GOdriveTest, StartsSettledAndGrounded) {
  EXPECT_TRUE(drive->IsGrounded());
  EXPECT_NEAR(drive->MPH(), 0.f, 0.1f);
  // BuildCar never sets a centre of mass, so this offset has to come from outside the fixture.
  EXPECT_EQ(body->centerOfMass, Vec3(0, -0.25f, 0));
}

TEST_F(GOdriveTest, FullForwardFromRestBuildsUpSmoothlyAndHoversAtTopSpeed) {
  drive->SetThrust(1.f);
  Steps(1);
  EXPECT_TRUE(drive->buildingForward());
  EXPECT_GT(drive->calculatedThrust(), 0.f);
  EXPECT_LT(drive->calculatedThrust(), 0.01f) << "smoothed over accelTime, not at once";
  Steps(49);
  float afterOneSecond = drive->calculatedThrust();
  EXPECT_GT(afterOneSecond, 0.05f);
  EXPECT_LT(afterOneSecond, 0.9f);

  Steps(500);
  float top = drive->topSpeedMPH;
  int above = 0, longestAbove = 0, run = 0;
  float fastest = 0.f;
  // run is the current streak of steps above top speed, above their total and longestAbove the
  // longest streak. Steps that go over, over, under, over give run 1, 2, 0, 1, so above is 3 and
  // longestAbove is 2.
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    fastest = std::max(fastest, drive->MPH());
    run = drive->MPH() > top ? run + 1 : 0;
    above += run > 0;
    longestAbove = std::max(longestAbove, run);
  }
  EXPECT_GT(fastest, 0.95f * top);
  EXPECT_LT(fastest, 1.2f * top);
  EXPECT_LT(longestAbove, 40) << "drag brings it back below the top speed";
  EXPECT_LT(above, 200);
}

TEST_F(GOdriveTest, FullReverseFromRestAppliesAtOnceAndStopsGrowingAtHalfTheTopSpeed) {
  drive->SetThrust(-1.f);
  Steps(1);
  EXPECT_EQ(drive->calculatedThrust(), -1.f);
  EXPECT_FALSE(drive->buildingReverse());
  Steps(600);
  float half = 0.5f * drive->topSpeedMPH;
  EXPECT_LT(drive->MPH(), -0.9f * half);
  // Allows overshoot by one 0.02 s step at an acceleration of twice the top speed figure, with
  // 2.237 turning m/s into mph, plus 0.5 mph. A top speed of 100 would give -50 - 8.95 - 0.5,
  // about -59.4.
  EXPECT_GT(drive->MPH(), -half - 2.f * drive->topSpeedMPH * 0.02f * 2.237f - 0.5f);
}

TEST_F(GOdriveTest, AReverseBuildUpCarriesOnWhenTheInputIsReleased) {
  drive->SetThrust(1.f);
  while (drive->MPH() < 0.6f * drive->topSpeedMPH) Steps(1);
  // The forward run matters: full reverse from rest applies at once, and only against forward
  // speed does it start the build-up this test needs.
  drive->SetThrust(-1.f);
  Steps(1);
  ASSERT_TRUE(drive->buildingReverse());
  float before = drive->calculatedThrust();
  Steps(60);
  EXPECT_LT(drive->calculatedThrust(), before) << "ramps toward -1 (after the forward ramp's own momentum)";
  EXPECT_GT(drive->calculatedThrust(), -1.f);

  drive->SetThrust(0.f);  // let go: the vehicle still brakes, stops and backs up
  float slowest = 0.f;
  // The cap of 1500 steps, 30 seconds, turns a build-up that never ends into a failed check
  // instead of a hang.
  for (int i = 0; i < 1500 && drive->buildingReverse(); ++i) {
    Steps(1);
    slowest = std::min(slowest, drive->MPH());
  }
  EXPECT_FALSE(drive->buildingReverse());
  EXPECT_LT(slowest, -0.45f * 0.5f * drive->topSpeedMPH * 0.9f);
  EXPECT_LT(drive->MPH(), -0.45f * drive->topSpeedMPH + 0.5f) << "ended by moving back faster than 45 %";
}

TEST_F(GOdriveTest, ForwardInputAboveOneTenthEndsAReverseBuildUp) {
  drive->SetThrust(1.f);
  while (drive->MPH() < 0.6f * drive->topSpeedMPH) Steps(1);
  drive->SetThrust(-1.f);
  Steps(5);
  ASSERT_TRUE(drive->buildingReverse());
  drive->SetThrust(0.09f);
  Steps(1);
  EXPECT_TRUE(drive->buildingReverse());
  drive->SetThrust(0.11f);
  Steps(1);
  EXPECT_FALSE(drive->buildingReverse());
}

TEST_F(GOdriveTest, MoveStoresInputsUnclampedWhileThePropertiesClamp) {
  drive->Move(2.f, -3.f);
  EXPECT_EQ(drive->Steering(), 2.f);
  EXPECT_EQ(drive->Thrust(), -3.f);
  drive->SetSteering(2.f);
  drive->SetThrust(-3.f);
  EXPECT_EQ(drive->Steering(), 1.f);
  EXPECT_EQ(drive->Thrust(), -1.f);
}

TEST_F(GOdriveTest, SteeringAtRestTurnsTheFrontPivotsGraduallyButNotTheBody) {
  float yaw = Yaw();
  drive->SetSteering(1.f);
  Steps(1);
  Transform& left = car->Find("FrontLeftSteering")->transform();
  // The local angle is relative to the car, so the body's own heading does not enter into it.
  float first = left.localEulerAngles().y;
  EXPECT_NEAR(first, 40.f * 0.06f, 0.3f) << "6 % of the way in one 0.02 s step";
  Steps(200);
  EXPECT_NEAR(left.localEulerAngles().y, 40.f, 0.5f);
  EXPECT_LE(left.localEulerAngles().y, 40.f + 1e-3f);
  EXPECT_NEAR(car->Find("FrontRightSteering")->transform().localEulerAngles().y, 40.f, 0.5f);
  EXPECT_NEAR(car->Find("RearLeftSteering")->transform().localEulerAngles().y, 0.f, 1e-3f);
  EXPECT_NEAR(Yaw(), yaw, 0.2f) << "at rest the body does not turn";
}

TEST_F(GOdriveTest, GroundedSteeringYawsAtTwiceTheAngleAndReversesBackwards) {
  // Tyres that do not grip sideways leave the yaw to the model alone.
  for (auto* w : car->GetComponentsInChildren<WheelCollider>()) w->sidewaysFriction = 0.f;
  drive->SetThrust(0.5f);
  Steps(100);
  drive->SetSteering(0.5f);
  Steps(150);  // the pivots settle; the body turns right
  float y0 = Yaw();
  int grounded = 0;
  for (int i = 0; i < 50; ++i) {  // one second: 2 x 20 degrees
    Steps(1);
    grounded += drive->IsGrounded();
  }
  // Yaw comes only with ground contact, so a single airborne step would shrink the measured turn.
  // Checking all 50 steps tells a bounce apart from a wrong turn rate.
  EXPECT_EQ(grounded, 50) << drive->MPH() << " " << car->transform().position().y << " " << body->velocity().y;
  float turned = math::DeltaAngle(y0, Yaw());
  EXPECT_NEAR(turned, 40.f, 4.f);

  drive->SetSteering(0.f);
  drive->SetThrust(-1.f);
  while (drive->MPH() > -10.f) Steps(1);
  drive->SetSteering(0.5f);
  Steps(150);
  y0 = Yaw();
  Steps(50);
  EXPECT_NEAR(math::DeltaAngle(y0, Yaw()), -40.f, 4.f) << "rolling backwards turns the other way";
}

TEST_F(GOdriveTest, InTheAirNoYawAndAFasterFall) {
  car->transform().SetPosition({0, 50, 0});
  body->SetVelocity(Vec3(0.f));
  Steps(2);
  EXPECT_FALSE(drive->IsGrounded());
  drive->SetSteering(1.f);
  float yaw = Yaw();
  float vy = body->velocity().y;
  Steps(10);
  EXPECT_NEAR(Yaw(), yaw, 0.01f);
  // Ten steps are 0.2 s, so gravity plus the extra 20 adds about 5.96 m/s downwards. The tolerance
  // leaves room for the body's drag, which slows the fall a little.
  EXPECT_NEAR(body->velocity().y - vy, -(9.81f + 20.f) * 0.2f, 0.3f);
}

TEST_F(GOdriveTest, FrontWheelsOverALedgeMakeItAirborne) {
  // Rebuild on a ground that ends under the car's middle.
  engine.Destroy(car);
  engine.RunFrames(1);
  Ground({0, 50 - 0.5f, -50}, {20, 1, 100});  // z from -100 to 0 at height 50
  // The front wheels stand at z = 1 + 1.3 = 2.3, beyond the edge at 0, and the rear ones at 1 -
  // 1.3 = -0.3, still over the ground. This call also replaces car, drive and body, which pointed
  // at the destroyed car.
  BuildCar({0, 50.9f, 1.0f});                 // front wheels past the edge, rear ones over it
  engine.RunFrames(3);
  EXPECT_FALSE(drive->IsGrounded());
}

// traction is the input, coefficient the expected share of sideways speed lost per second.
struct TractionCase {
  float traction, coefficient;
};
class GOdriveTractionTest : public GOdriveTest, public ::testing::WithParamInterface<TractionCase> {};

TEST_P(GOdriveTractionTest, LateralGripCoefficientBlendsOneToFiveWithTractionClamped) {
  // High in the air, so only the model's own grip acts sideways.
  car->transform().SetPosition({0, 500, 0});
  // The body's own drag would also slow the sideways motion and spoil the comparison.
  body->drag = 0.f;
  body->SetVelocity(Vec3(0.f));
  Steps(2);
  drive->traction = GetParam().traction;
  body->SetVelocity({10.f, 0.f, 0.f});
  Steps(1);
  // The coefficient is 1 + 4 x traction, with traction held to 0..1. For 0.7 that is 3.8, so one
  // step takes 3.8 x 0.02 = 7.6 % and 10 becomes 9.24.
  EXPECT_NEAR(body->velocity().x, 10.f * (1.f - GetParam().coefficient * 0.02f), 1e-3f);
}

// Tractions 2 and -1 lie outside the range and must give the same results as 1 and 0.
INSTANTIATE_TEST_SUITE_P(Traction, GOdriveTractionTest,
                         ::testing::Values(TractionCase{0.7f, 3.8f}, TractionCase{2.f, 5.f}, TractionCase{-1.f, 1.f},
                                           TractionCase{0.f, 1.f}, TractionCase{1.f, 5.f}));

TEST_F(GOdriveTest, AZeroAccelTimeSmoothsOverOneHundredthOfASecond) {
  drive->accelTime = 0.f;
  drive->SetThrust(1.f);
  Steps(1);
  float atZero = drive->calculatedThrust();
  float v = 0.f;
  // With a smoothing time of 0.01 and a step of 0.02 this comes to about 0.82, so even the
  // shortest smoothing does not reach full thrust in one step.
  float expected = math::SmoothDamp(0.f, 1.f, v, 0.01f, 0.02f);
  EXPECT_FLOAT_EQ(atZero, expected);
}

TEST_F(GOdriveTest, DrawnWheelsSitOnTheGroundOrHangAtTheirColliders) {
  engine.RunFrames(1);
  Transform& fl = car->Find("FrontLeftSteering")->transform();
  RaycastHit h;
  ASSERT_TRUE(physics.Raycast(fl.position() + Vec3(0, 1, 0), {0, -1, 0}, h, 5.f, Layers::kDefaultRaycastMask));
  // 0.35 is the wheel radius from BuildCar: the drawn wheel's centre sits one radius above the
  // ground hit.
  EXPECT_NEAR(fl.position().y, h.point.y + 0.35f, 1e-3f);

  car->transform().SetPosition({0, 300, 0});  // nothing below
  engine.RunFrames(2);
  EXPECT_NEAR(glm::distance(fl.position(), car->Find("WheelColliders/FrontLeft")->transform().position()), 0.f, 1e-4f);
}

TEST(GUIDEdrive, FeedsTheAxesThroughTheClampingProperties) {
  Engine engine;
  GameObject* car = engine.CreateObject("Car");
  auto* drive = car->AddComponent<GOdrive>();
  car->AddComponent<GUIDEdrive>();
  engine.injectedInput()->SetAxis("Vertical", 3.f);
  engine.injectedInput()->SetAxis("Horizontal", -0.5f);
  engine.RunFrames(1);
  // 3 arrives as 1, which shows that the input went through SetThrust; Move would have stored it
  // unclamped.
  EXPECT_EQ(drive->Thrust(), 1.f);
  EXPECT_EQ(drive->Steering(), -0.5f);
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

// The model's smoothing step, written out: the engine's SmoothDamp must give exactly this.
float SmoothingStep(float c, float g, float& v, float T, float dt) {
  // The floor avoids a division by zero: T = 0 gives w = 20000, and the step lands almost on the
  // goal.
  T = std::max(0.0001f, T);
  float w = 2.f / T;
  float x = w * dt;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float d = c - g;
  float k = (v + w * d) * dt;
  // k must be taken from the old velocity before this line overwrites it. v carries the momentum
  // from one call to the next.
  v = (v - w * k) * e;
  float r = g + (d + k) * e;
  // Stops at the goal when the step would pass it and drops the velocity, so no momentum carries
  // the value beyond. The second half also covers c equal to g with a velocity of zero or below.
  if ((g - c > 0.f && r > g) || (g - c <= 0.f && r <= g)) {
    r = g;
    v = 0.f;
  }
  return r;
}

TEST(SmoothingStep, TheEngineStepMatchesTheModelsFormula) {
  struct Case {
    float c, g, v, T, dt;
  };
  const Case cases[] = {{0, 1, 0, 3, 0.02f},  {0.5f, 1, 0.2f, 3, 0.02f}, {0.27f, -1, 0.25f, 3, 0.02f},
                        {0, -1, 0, 0.01f, 0.02f}, {0, 0, 0, 0.25f, 0.02f}, {1, 0, -3, 0.25f, 0.02f},
                        {0, 1, 0, 0, 0.02f},    {-1, 0, 0, 0.25f, 0.02f}, {0.3f, 0, 5, 0.25f, 0.02f}};
  for (const Case& k : cases) {
    // Both functions change the velocity they are given, so each gets its own copy.
    float v1 = k.v, v2 = k.v;
    float a = math::SmoothDamp(k.c, k.g, v1, k.T, k.dt);
    float b = SmoothingStep(k.c, k.g, v2, k.T, k.dt);
    EXPECT_FLOAT_EQ(a, b) << k.c << " -> " << k.g;
    EXPECT_FLOAT_EQ(v1, v2) << k.c << " -> " << k.g;
  }
  // Leaving the ground with reverse thrust and no air momentum gives no push: held at 0.
  float v = -1.f;
  // The velocity of -1 would move the value by -0.02 before damping, below the goal of 0, so the
  // step snaps back to 0 and clears the velocity.
  EXPECT_EQ(math::SmoothDamp(0.f, 0.f, v, 0.25f, 0.02f), 0.f);
  EXPECT_EQ(v, 0.f);
}

}  // namespace
}  // namespace hw::test
