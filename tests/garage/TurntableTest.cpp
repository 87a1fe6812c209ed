// The turntable's arithmetic: degrees per call, from the "Mouse X" axis while held, coasting after.
#include <cmath>

#include <gtest/gtest.h>

#include "garage/GarageFixture.h"
#include "garage/TouchArea.h"

using namespace hw;
using namespace hw::test;

namespace {

// Each expected value in the tests is the turn of a single Rotate() call. OpenGarage() has to come
// first in SetUp(), because the RotateObject is looked up in the scene.
struct Turntable : GarageFixture {
  void SetUp() override {
    OpenGarage();
    rotate = engine->FindObjectOfType<RotateObject>();
    input = engine->injectedInput();
  }
  // The shown vehicle's heading about the up axis, degrees.
  float Heading() const {
    Vec3 f = garage->CurrentVehicle()->transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  // One frame with the pointer as given, then one Rotate(); returns the turn it made.
  float Call(bool held, float mouseX) {
    input->SetPointer({0, 0}, held);
    input->SetAxis("Mouse X", mouseX);
    engine->RunFrames(1);
    // Read after the frame, so only the turn made by Rotate() itself is measured.
    const float before = Heading();
    rotate->Rotate();
    float d = Heading() - before;
    // Headings jump at 180 degrees: a turn of -6 from -178 reads 176, a difference of 354, which
    // becomes -6 again.
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
  }
  RotateObject* rotate = nullptr;
  InjectedInput* input = nullptr;
};

}  // namespace

TEST_F(Turntable, AnEvenDragTurnsByMinusTwiceTheMovementPerCall) {
  EXPECT_FLOAT_EQ(Call(true, 0.f), 0.f) << "the press itself turns nothing";
  EXPECT_FLOAT_EQ(rotate->turnAmount(), 0.f);
  EXPECT_NEAR(Call(true, 3.f), -3.f, 1e-3) << "the first held call has no previous movement";
  // The amount is this movement plus the previous one: 3 + 3 gives a turn of -6.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Call(true, 3.f), -6.f, 1e-3);
  EXPECT_EQ(rotate->direction(), -1);
  // On the reversal the sum is 3 - 2 = 1, still a turn of -1; from then on -2 - 2 gives +4.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Call(true, -2.f), i == 0 ? -1.f : 4.f, 1e-3);
  EXPECT_EQ(rotate->direction(), 1);
}

TEST_F(Turntable, AfterReleaseItCoastsTheSameWayAndSettlesInTheBand) {
  Call(true, 0.f);
  Call(true, 1.f);
  Call(true, 1.f);  // amount 2, turning negative
  float amount = 2.f;
  for (int i = 0; i < 40; ++i) {
    const float turn = Call(false, 0.f);
    // The order of the two steps matters near 0.5: a value just above it drops to about 0.45 and
    // is raised again in the same call, so the amount stays between 0.5 and 0.55.
    if (amount > 0.5f) amount -= 0.05f;
    if (amount < 0.5f) amount += 0.05f;
    EXPECT_NEAR(turn, -amount, 1e-3) << "call " << i;
  }
  EXPECT_GE(rotate->turnAmount(), 0.5f - 1e-4);
  EXPECT_LE(rotate->turnAmount(), 0.55f + 1e-4);
}

TEST_F(Turntable, FromAStandstillTheCoastClimbsBy005PerCall) {
  Call(true, 0.f);  // press: amount 0
  EXPECT_NEAR(Call(false, 0.f), 0.05f, 1e-4);
  EXPECT_NEAR(Call(false, 0.f), 0.10f, 1e-4);
}

TEST_F(Turntable, BrowsingKeepsTheStateAndEachVehicleItsOwnHeading) {
  Call(true, 0.f);
  Call(true, 10.f);  // vehicle 0 turned by -10
  const float heading0 = Heading();
  garage->NextVehicle();
  // The previous movement of 10 was made on vehicle 0, yet it counts here: 10 + 10 gives -20.
  EXPECT_NEAR(Call(true, 10.f), -20.f, 1e-3) << "f_lastX carries over to the next vehicle";
  garage->PreviousVehicle();
  EXPECT_NEAR(Heading(), heading0, 1e-3);
}

TEST_F(Turntable, TheTouchAreaCoastsOnlyWhileThePointerIsUp) {
  GameObject* area = engine->CreateObject("Area");
  auto* touch = area->AddComponent<TouchArea>();
  touch->RotateInterface = Ref<RotateObject>(rotate);
  input->SetPointer({0, 0}, true);  // held somewhere else: no calls
  engine->RunFrames(1);
  // Taken after one held frame, so the comparison covers only frames in which the pointer was
  // already down.
  const float held = Heading();
  engine->RunFrames(5);
  EXPECT_FLOAT_EQ(Heading(), held);
  input->SetPointer({0, 0}, false);
  engine->RunFrames(10);
  EXPECT_NE(Heading(), held);
}
