/*
 * Turns a raw accelerometer reading into the game's axes and units, and stands in for one with a
 * roll angle that Update moves and acceleration() reads.
 */
#include "platform/core/Tilt.h"

#include <algorithm>
#include <cmath>

namespace hw {

Vec3 GameAcceleration(Vec3 d, ScreenTurn turn) {
  // The device reports the upward support force; the game reads the pull of gravity.
  Vec3 g = -d / kStandardGravity;
  switch (turn) {
    case ScreenTurn::LandscapeRightUp: return Vec3(-g.y, g.x, g.z);
    case ScreenTurn::LandscapeLeftUp: return Vec3(g.y, -g.x, g.z);
    case ScreenTurn::PortraitUpsideDown: return Vec3(-g.x, -g.y, g.z);
    case ScreenTurn::Portrait: break;
  }
  return g;
}

void TiltStandIn::Update(float steer, float dt) {
  float target = std::clamp(steer, -1.f, 1.f) * kFullRollDegrees;
  float step = kRollDegreesPerSecond * std::max(dt, 0.f);
  // The min and max stop the roll at its target: with full right steering and dt 0.1 it goes 0,
  // 12, 24, 30.
  roll_ = target > roll_ ? std::min(target, roll_ + step) : std::max(target, roll_ - step);
}

Vec3 TiltStandIn::acceleration() const {
  float r = roll_ * 3.14159265f / 180.f;
  return Vec3(std::sin(r), -std::cos(r), 0.f);
}

}  // namespace hw
