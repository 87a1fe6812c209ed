// The accelerometer in the game's axes, and the desktop's virtual phone.
#include <gtest/gtest.h>

#include "platform/core/Tilt.h"

using namespace hw;

namespace {
constexpr float G = kStandardGravity;
}

// Device readings (m/s², the support force in portrait axes) for a phone held as the player would,
// and what the game must read: upright reads (0, -1, 0), face up (0, 0, -1), and dipping the
// screen's right side steers right (x > 0), whichever way round the landscape phone is held.
TEST(Tilt, DeviceReadingsTurnIntoTheScreensAxes) {
  struct Case {
    const char* pose;
    ScreenTurn turn;
    Vec3 device;
    Vec3 game;
  } cases[] = {
      {"landscape right up, upright", ScreenTurn::LandscapeRightUp, {G, 0, 0}, {0, -1, 0}},
      {"landscape right up, right side dipped", ScreenTurn::LandscapeRightUp, {0.8f * G, 0.6f * G, 0}, {0.6f, -0.8f, 0}},
      {"landscape left up, upright", ScreenTurn::LandscapeLeftUp, {-G, 0, 0}, {0, -1, 0}},
      {"landscape left up, right side dipped", ScreenTurn::LandscapeLeftUp, {-0.8f * G, -0.6f * G, 0}, {0.6f, -0.8f, 0}},
      {"flat on its back", ScreenTurn::LandscapeRightUp, {0, 0, G}, {0, 0, -1}},
      {"portrait, upright", ScreenTurn::Portrait, {0, G, 0}, {0, -1, 0}},
      {"portrait, right side dipped", ScreenTurn::Portrait, {-0.6f * G, 0.8f * G, 0}, {0.6f, -0.8f, 0}},
      {"portrait upside down, upright", ScreenTurn::PortraitUpsideDown, {0, -G, 0}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    Vec3 got = GameAcceleration(c.device, c.turn);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.game[i], 1e-5f) << c.pose << ", axis " << i;
  }
}

// The virtual phone rolls at a steady rate towards the side asked for, stops at full roll, and
// comes back to level when let go, never jumping.
TEST(Tilt, StandInRollsSmoothlyAndReturnsToLevel) {
  TiltStandIn phone;
  EXPECT_EQ(phone.acceleration(), Vec3(0, -1, 0));
  struct Step {
    float steer, seconds, roll;
  } steps[] = {
      {1.f, 0.1f, 12.f},   // on its way right
      {1.f, 1.f, 30.f},    // held: full roll, no further
      {0.f, 0.1f, 18.f},   // let go: on its way back
      {0.f, 1.f, 0.f},     // level again, not past it
      {-0.5f, 1.f, -15.f}, // half a stick to the left: half the roll
  };
  for (const Step& s : steps) {
    for (int i = 0; i < 10; ++i) phone.Update(s.steer, s.seconds / 10.f);
    EXPECT_NEAR(phone.rollDegrees(), s.roll, 1e-3f) << "steer " << s.steer;
  }
  EXPECT_NEAR(phone.acceleration().x, -0.2588f, 1e-3f);  // sin(-15°): tilt steering reads left
}
