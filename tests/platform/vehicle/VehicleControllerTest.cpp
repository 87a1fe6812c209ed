/*
 * Drives a simulated truck with injected pedals, keys and steering and checks speed, gears,
 * braking, tyre burn, revs and steering against the controller's settings. Tests on the fixture
 * start with a truck already settled on its springs, change the fields they need, set the input
 * and then step the engine. Input stays as set until it is changed, so a test has to release a
 * pedal itself. The free functions build a whole engine of their own, which lets two runs be
 * compared from the same starting state.
 */
#include <algorithm>
#include <cstring>

#include "TruckFixture.h"

namespace hw::test {
namespace {

using VehicleControllerTest = TruckFixture;

TEST_F(VehicleControllerTest, ReachesButNeverExceedsItsMaximumSpeedOnFlatGround) {
  truck.controller->maximumSpeed = 90.f;
  Gas(1.f);
  float top = 0.f;
  // Stepping one frame at a time samples the speed after each of the 2400 frames, so a brief
  // overshoot is caught even if the final speed is in range.
  for (int i = 0; i < 60 * 40; ++i) {
    engine.RunFrames(1);
    top = std::max(top, truck.controller->speed());
  }
  EXPECT_LE(top, 90.f + 1e-3f);
  EXPECT_GT(truck.controller->speed(), 88.f);
  // Gears count from 0, so the highest one is gears - 1.
  EXPECT_EQ(truck.controller->gear(), truck.controller->gears - 1);
  EXPECT_GT(Z(), 500.f) << "drove straight ahead";
  // The sideways drift may be 2% of the distance driven, for example 10 units after 500.
  EXPECT_LT(std::abs(truck.root->transform().position().x), 0.02f * Z());
}

// Brings a fresh truck to 60, then pushes the pedal axis to -1 and returns the distance covered
// until it is nearly standing. The speed limit is 1 and not 0 because the same axis would go on to
// drive the truck backwards.
float StoppingDistance(float brakeTorque) {
  Engine engine;
  PhysicsWorld physics(engine);
  Truck t = BuildTruck(engine);
  auto& in = *engine.injectedInput();
  t.controller->brakeTorque = brakeTorque;
  engine.RunFor(1.0);
  in.SetAxis("Vertical", 1.f);
  while (t.controller->forwardSpeed() < 60.f) engine.RunFrames(1);
  in.SetAxis("Vertical", -1.f);
  float from = t.root->transform().position().z;
  while (t.controller->forwardSpeed() > 1.f) engine.RunFrames(1);
  return t.root->transform().position().z - from;
}

TEST(VehicleBrakes, AStrongerBrakeTorqueStopsInAShorterDistance) {
  float soft = StoppingDistance(800.f);
  float hard = StoppingDistance(2400.f);
  EXPECT_GT(soft, 0.f);
  EXPECT_LT(hard, soft * 0.8f) << "soft " << soft << " hard " << hard;
}

// The gear still reads 0 while the shift is under way and becomes 1 only when it ends, so the
// motor torque can be checked for zero on every frame between.
TEST_F(VehicleControllerTest, GearShiftsTakeTheirDelayWithoutDrive) {
  truck.controller->gearShiftDelay = 0.5f;
  Gas(1.f);
  while (!truck.controller->shifting()) engine.RunFrames(1);
  ASSERT_EQ(truck.controller->gear(), 0);
  double start = engine.time().time();
  // The child wheels are listed front pair first, so index 2 is a rear one.
  WheelCollider* rear = truck.root->GetComponentsInChildren<WheelCollider>()[2];
  while (truck.controller->shifting()) {
    EXPECT_EQ(rear->motorTorque, 0.f);
    engine.RunFrames(1);
  }
  EXPECT_EQ(truck.controller->gear(), 1);
  EXPECT_NEAR(engine.time().time() - start, 0.5, 0.05);
}

double TimeTo(float kmh, float shiftDelay) {
  Engine engine;
  PhysicsWorld physics(engine);
  Truck t = BuildTruck(engine);
  t.controller->gearShiftDelay = shiftDelay;
  engine.RunFor(1.0);
  engine.injectedInput()->SetAxis("Vertical", 1.f);
  double start = engine.time().time();
  while (t.controller->forwardSpeed() < kmh) engine.RunFrames(1);
  return engine.time().time() - start;
}

// One shift saves 0.4 s of delay, yet the quicker run has to win by more than 0.5 s over the whole
// way to 80.
TEST(VehicleGears, AShorterShiftDelayAcceleratesFaster) { EXPECT_LT(TimeTo(80.f, 0.1f) + 0.5, TimeTo(80.f, 0.5f)); }

TEST_F(VehicleControllerTest, TyresBurnOnAFullThrottleStartOfAStrongTruckAndStopWhenGripReturns) {
  truck.controller->engineTorque = 12000.f;
  Gas(1.f);
  engine.RunFor(0.5);
  EXPECT_TRUE(truck.controller->tireBurn());
  Gas(0.f);
  engine.RunFor(0.5);
  EXPECT_FALSE(truck.controller->tireBurn());
}

TEST_F(VehicleControllerTest, AGentleStartDoesNotBurnTheTyres) {
  truck.controller->engineTorque = 1500.f;
  Gas(1.f);
  bool burned = false;
  // The flag is looked at after every frame, because a burn that flares up briefly would be missed
  // by a check at the end.
  for (int i = 0; i < 120; ++i) {
    engine.RunFrames(1);
    burned = burned || truck.controller->tireBurn();
  }
  EXPECT_FALSE(burned);
  EXPECT_GT(truck.controller->speed(), 10.f);
}

TEST_F(VehicleControllerTest, GasWithTheBrakeHeldBurnsTheTyresOnTheSpot) {
  truck.controller->engineTorque = 6000.f;
  Gas(1.f);
  in.SetKey(Key::Space, true);
  float from = Z();
  engine.RunFor(1.0);
  WheelCollider* rear = truck.root->GetComponentsInChildren<WheelCollider>()[2];
  WheelHit hit;
  rear->GetGroundHit(hit);
  EXPECT_TRUE(truck.controller->tireBurn()) << rear->angularVelocity() << " slip " << hit.forwardSlip << " v "
                                            << truck.controller->forwardSpeed() << " motor " << rear->motorTorque
                                            << " brake " << rear->brakeTorque << " max " << rear->maxMotorSpin;
  // Some creeping is allowed, but the truck must stay within 3 units although the engine is
  // pulling for a full second.
  EXPECT_LT(std::abs(Z() - from), 3.f);
  in.SetKey(Key::Space, false);
  Gas(0.f);
  engine.RunFor(1.0);
  EXPECT_FALSE(truck.controller->tireBurn());
}

TEST_F(VehicleControllerTest, RevsClimbThroughEachGearAndDropAtTheShift) {
  VehicleController& c = *truck.controller;
  EXPECT_LT(c.revs(), 0.02f) << "standing still";
  EXPECT_EQ(c.throttle(), 0.f);
  Gas(1.f);
  // The lowest value starts at 1 and the highest at 0, the opposite ends of the range, so the
  // first sample replaces them.
  float before = 0.f, lowest = 1.f, highest = 0.f;
  while (!c.shifting()) {
    engine.RunFrames(1);
    // Keeps the peak reached in first gear, since the revs may already be falling in the frame
    // that starts the shift.
    before = std::max(before, c.revs());
  }
  EXPECT_GT(before, 0.8f) << "first gear wound up to its shift point";
  EXPECT_EQ(c.throttle(), 1.f);
  while (c.gear() == 0) engine.RunFrames(1);
  // A few frames pass after the gear changes, so the comparison reads revs that belong to second
  // gear.
  engine.RunFrames(5);
  EXPECT_LT(c.revs(), before - 0.2f) << "second gear turns the engine slower at the same speed";
  // Runs on through whatever shifts follow, to show that the revs stay between 0 and 1 there too.
  for (int i = 0; i < 60 * 20; ++i) {
    engine.RunFrames(1);
    lowest = std::min(lowest, c.revs());
    highest = std::max(highest, c.revs());
  }
  EXPECT_GE(lowest, 0.f);
  EXPECT_LE(highest, 1.f);
  Gas(0.f);
  engine.RunFrames(2);
  EXPECT_EQ(c.throttle(), 0.f);
}

TEST_F(VehicleControllerTest, ABurnoutRevsTheEngineToItsLimiterStandingStill) {
  truck.controller->engineTorque = 6000.f;
  Gas(1.f);
  in.SetKey(Key::Space, true);
  engine.RunFor(1.0);
  EXPECT_GT(truck.controller->revs(), 0.9f);
  EXPECT_LE(truck.controller->revs(), 1.f);
  EXPECT_LT(truck.controller->speed(), 10.f);
}

TEST_F(VehicleControllerTest, WithNoPedalTheTruckRollsToAStop) {
  Gas(1.f);
  engine.RunFor(3.0);
  Gas(0.f);
  engine.RunFor(40.0);
  EXPECT_LT(truck.controller->speed(), 0.5f);
}

TEST_F(VehicleControllerTest, BackPedalReversesOnceStoppedUpToTheReverseLimit) {
  truck.controller->controls.brake = true;  // the on-screen brake pedal
  engine.RunFor(10.0);
  // Forward speed is negative in reverse while the limit is stored as a positive number. With a
  // limit of 20, for example, the speed must lie from -20.5 up to just below -17.
  EXPECT_LT(truck.controller->forwardSpeed(), -truck.controller->maximumReverseSpeed + 3.f);
  EXPECT_GE(truck.controller->forwardSpeed(), -truck.controller->maximumReverseSpeed - 0.5f);
}

// The same controller is switched through three schemes in turn, and each input is put back to
// neutral before the next so that it cannot explain the next result.
TEST_F(VehicleControllerTest, SteeringFollowsTheSchemeTheFlagsChoose) {
  VehicleController& c = *truck.controller;
  EXPECT_EQ(c.steeringScheme(), SteeringScheme::Buttons);
  c.controls.left = true;
  engine.RunFor(0.5);
  EXPECT_LT(c.steering(), -0.9f);
  c.controls.left = false;

  c.tiltSteering = true;
  // A sideways reading of 0.4 is already enough for nearly full right steering.
  in.state.acceleration = {0.4f, -0.9f, 0.f};
  engine.RunFor(0.5);
  EXPECT_EQ(c.steeringScheme(), SteeringScheme::Tilt);
  EXPECT_GT(c.steering(), 0.9f);
  in.state.acceleration = {0.f, -1.f, 0.f};

  c.tiltSteering = false;
  c.steeringWheel = true;
  // The wheel's position is expected to arrive unchanged as the steering value, unlike the tilt
  // reading above.
  c.controls.wheel = -0.5f;
  engine.RunFor(0.5);
  EXPECT_EQ(c.steeringScheme(), SteeringScheme::Wheel);
  EXPECT_NEAR(c.steering(), -0.5f, 1e-4f);
}

TEST_F(VehicleControllerTest, SteeringTurnsTheTruckAndNarrowsWithSpeed) {
  Gas(0.6f);
  in.SetAxis("Horizontal", 1.f);
  engine.RunFor(4.0);
  EXPECT_GT(truck.root->transform().position().x, 2.f) << "turned right";
  WheelCollider* front = truck.root->GetComponentsInChildren<WheelCollider>()[0];
  WheelCollider* rear = truck.root->GetComponentsInChildren<WheelCollider>()[2];
  EXPECT_EQ(rear->steerAngle, 0.f);
  EXPECT_GT(front->steerAngle, 0.f);
  // The steering axis is held at its end, so an angle strictly below the maximum shows that speed
  // has narrowed it.
  EXPECT_LT(front->steerAngle, truck.controller->maxSteerAngle);
}

// Drives a fixed script of gas, left turn and braking on a new engine and reduces the final
// position and rotation to one number.
uint64_t DriveAndHash() {
  Engine engine;
  PhysicsWorld physics(engine);
  Truck t = BuildTruck(engine);
  auto& in = *engine.injectedInput();
  in.SetAxis("Vertical", 1.f);
  engine.RunFor(3.0);
  in.SetAxis("Horizontal", -0.7f);
  engine.RunFor(2.0);
  in.SetAxis("Vertical", -1.f);
  engine.RunFor(2.0);
  Vec3 p = t.root->transform().position();
  Quat q = t.root->transform().rotation();
  float v[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
  uint64_t h = 1469598103934665603ull;
  for (float f : v) {
    uint32_t bits;
    // The bits are hashed, not the rounded value, so a difference in the last binary digit counts.
    // Copying with memcpy reads them without breaking the aliasing rules.
    std::memcpy(&bits, &f, 4);
    h = (h ^ bits) * 1099511628211ull;
  }
  return h;
}

TEST(VehicleDeterminism, TheSameInputsTwiceGiveTheSameFinalTransform) { EXPECT_EQ(DriveAndHash(), DriveAndHash()); }

}  // namespace
}  // namespace hw::test
