#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.h"

using namespace hw;
using namespace hw::math;

namespace {
void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerAppliesZThenXThenY) {
  // 90 about Y turns forward into right (left-handed, Y up).
  ExpectVec(Euler({0, 90, 0}) * kForward, {1, 0, 0});
  // 90 about X turns forward into down.
  ExpectVec(Euler({90, 0, 0}) * kForward, {0, -1, 0});
  // 90 about Z turns right into up.
  ExpectVec(Euler({0, 0, 90}) * kRight, {0, 1, 0});
  // Z first, then X, then Y: right -> (Z 90) up -> (X 90) forward -> (Y 90) right.
  ExpectVec(Euler({90, 90, 90}) * kRight, {1, 0, 0});
  ExpectVec(Euler({90, 90, 90}) * kUp, Euler({0, 90, 0}) * (Euler({90, 0, 0}) * (Euler({0, 0, 90}) * kUp)));
}

TEST(Math, EulerAnglesAreReportedIn0To360) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{0, -90, 0}, {0, 270, 0}},   {{-10, 0, 0}, {350, 0, 0}},  {{0, 0, -45}, {0, 0, 315}},
      {{30, 45, 60}, {30, 45, 60}}, {{0, 370, 0}, {0, 10, 0}},   {{10, 200, 300}, {10, 200, 300}},
  };
  for (auto& c : cases) ExpectVec(EulerAngles(Euler(c.in)), c.out, 1e-2f);
  // Pitch straight down (gimbal lock) still round-trips the direction.
  Quat q = Euler({90, 30, 0});
  ExpectVec(Euler(EulerAngles(q)) * kForward, q * kForward);
}

TEST(Math, LookRotationPointsForwardAlongTheDirection) {
  ExpectVec(LookRotation({1, 0, 0}) * kForward, {1, 0, 0});
  ExpectVec(EulerAngles(LookRotation({1, 0, 0})), {0, 90, 0}, 1e-2f);
  ExpectVec(EulerAngles(LookRotation({0, 0, -1})), {0, 180, 0}, 1e-2f);
  Vec3 d = glm::normalize(Vec3(0, 1, 1));  // 45 degrees up: pitch is -45 -> 315
  ExpectVec(EulerAngles(LookRotation(d)), {315, 0, 0}, 1e-2f);
  ExpectVec(LookRotation({0, 0, 0}) * kForward, kForward);  // zero direction: identity
}

TEST(Math, LerpAngleTakesTheShorterWay) {
  EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360, 1e-4f);
  EXPECT_NEAR(LerpAngle(10, 350, 0.5f), 0, 1e-4f);
  EXPECT_NEAR(LerpAngle(0, 270, 0.5f), -45, 1e-4f);
  EXPECT_NEAR(LerpAngle(0, 90, 2.f), 90, 1e-4f);  // t clamped
  EXPECT_NEAR(DeltaAngle(1080, 90), 90, 1e-4f);
}

TEST(Math, SmoothDampFollowsTheFormulaStepByStep) {
  // One step from 0 toward 1, v=0, T=1, dt=0.1 by hand:
  // w=2, x=0.2, e=1/(1+0.2+0.0192+0.00188)=0.818947; d=-1; k=(0+2*-1)*0.1=-0.2
  // v=(0-2*-0.2)*e=0.327579; result=1+(-1-0.2)*e=0.017264
  float v = 0.f;
  float r = SmoothDamp(0.f, 1.f, v, 1.f, 0.1f);
  EXPECT_NEAR(r, 0.017264f, 1e-5f);
  EXPECT_NEAR(v, 0.327579f, 1e-5f);
  // Overshoot is held at the target with the velocity zeroed.
  v = 100.f;
  r = SmoothDamp(0.9f, 1.f, v, 0.1f, 0.1f);
  EXPECT_EQ(r, 1.f);
  EXPECT_EQ(v, 0.f);
  // Moving down: the "target not above" branch (g - c <= 0) clamps results at or below it.
  v = 0.f;
  r = SmoothDamp(1.f, 0.f, v, 1.f, 0.1f);
  EXPECT_NEAR(r, 1.f - 0.017264f, 1e-5f);
  // Reverse thrust from rest: the first step passes the target and is held there.
  v = -1.f;
  EXPECT_EQ(SmoothDamp(0.f, 0.f, v, 0.25f, 0.02f), 0.f);
  EXPECT_EQ(v, 0.f);
  // Smoothing time below the floor behaves as 0.0001.
  float v1 = 0.f, v2 = 0.f;
  EXPECT_EQ(SmoothDamp(0.f, 1.f, v1, 0.f, 0.02f), SmoothDamp(0.f, 1.f, v2, 0.0001f, 0.02f));
}

TEST(Math, NormalisedLerpAndSlerpClampAndStayUnit) {
  Quat a = kIdentity, b = AngleAxis(90, kUp);
  Quat half = Lerp(a, b, 0.5f);
  EXPECT_NEAR(glm::length(half), 1.f, 1e-5f);
  ExpectVec(half * kForward, glm::normalize(Vec3(1, 0, 1)));
  ExpectVec(Lerp(a, b, 3.f) * kForward, b * kForward);
  ExpectVec(Slerp(a, b, 0.5f) * kForward, glm::normalize(Vec3(1, 0, 1)));
  // The shorter way: -b is the same rotation.
  ExpectVec(Lerp(a, -b, 0.5f) * kForward, glm::normalize(Vec3(1, 0, 1)));
}

TEST(Math, RotateTowardsLimitsAngleAndMagnitude) {
  Vec3 r = RotateTowards({0, 0, 1}, {1, 0, 0}, 45 * kDeg2Rad, 0.f);
  ExpectVec(r, glm::normalize(Vec3(1, 0, 1)));
  r = RotateTowards({0, 0, 1}, {2, 0, 0}, 10.f, 0.5f);  // angle reached, length grows by 0.5
  ExpectVec(r, {1.5f, 0, 0});
  r = RotateTowards({0, 0, 1}, {0, 0, 3}, 1.f, 10.f);
  ExpectVec(r, {0, 0, 3});
  EXPECT_NEAR(Angle(RotateTowards({0, 0, 1}, {0, 0, -1}, 90 * kDeg2Rad, 0.f), {0, 0, 1}), 90.f, 1e-3f);
}

TEST(Math, ScalarHelpers) {
  EXPECT_EQ(Clamp01(-1.f), 0.f);
  EXPECT_EQ(Clamp01(0.25f), 0.25f);
  EXPECT_EQ(Lerp(1.f, 5.f, 0.7f), 1.f + 4.f * 0.7f);
  EXPECT_EQ(Lerp(1.f, 5.f, 1.5f), 5.f);
  EXPECT_EQ(Sign(0.f), 1.f);
  EXPECT_EQ(Sign(-0.5f), -1.f);
  EXPECT_EQ(MoveTowards(0.f, 10.f, 3.f), 3.f);
  EXPECT_EQ(MoveTowards(9.f, 10.f, 3.f), 10.f);
}
