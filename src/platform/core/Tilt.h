#pragma once
// The accelerometer as the game reads it (`Input::acceleration`): in g, in the axes of the screen
// as the player sees it, x to the screen's right, y to its top, z out of the screen towards the
// player, reading gravity as it pulls. A phone held upright in landscape reads (0, -1, 0); lying
// flat, face up, (0, 0, -1); its right side dipped (steering right) gives x > 0.
//
// Devices report otherwise: SDL's accelerometer gives m/s² of the force holding the device up (a
// phone at rest reads +9.8 away from the earth), in the axes of the device's natural portrait
// orientation, whichever way the screen is turned. For the game held in landscape:
//
//   screen turned            game x      game y      game z
//   landscape (right up)     +dev y / g  -dev x / g  -dev z / g
//   landscape (left up)      -dev y / g  +dev x / g  -dev z / g
//   portrait                 -dev x / g  -dev y / g  -dev z / g
//   portrait upside down     +dev x / g  +dev y / g  -dev z / g
//
// A game controller's accelerometer uses the portrait axes, the pad held in front of the player.
#include "platform/core/Math.h"

namespace hw {

enum class ScreenTurn { Portrait, LandscapeRightUp, LandscapeLeftUp, PortraitUpsideDown };

inline constexpr float kStandardGravity = 9.80665f;  // m/s²

// A device reading (m/s², device axes) in the game's units and screen axes.
Vec3 GameAcceleration(Vec3 deviceReading, ScreenTurn turn);

// Where no accelerometer is: a virtual phone held upright in landscape, rolled by the steering
// keys or a stick. It rolls towards the asked-for side at a steady rate and back to level when
// let go, so tilt steering can be played and shown on a desktop.
class TiltStandIn {
 public:
  static constexpr float kFullRollDegrees = 30.f;   // the roll with the steering held hard over
  static constexpr float kRollDegreesPerSecond = 120.f;

  // `steer` -1 (left) .. 1 (right); `dt` seconds since the last call.
  void Update(float steer, float dt);
  Vec3 acceleration() const;
  float rollDegrees() const { return roll_; }

 private:
  float roll_ = 0.f;  // right side down is positive
};

}  // namespace hw
