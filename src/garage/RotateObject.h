#pragma once
// The turntable: turns the shown vehicle about its own up axis while the player drags, and keeps
// it coasting in the direction of the last drag once released. Amounts are degrees per call,
// not per second: the touch area decides how often it calls.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GarageController;
class TypeBuilder;

class RotateObject : public Component {
 public:
  Ref<hw::GarageController> GarageController;  // scene-set: gives the shown vehicle

  // One turntable update:
  //  - the primary pointer went down this frame: the turn amount drops to 0, nothing turns;
  //  - not held (coasting): the amount moves by 0.05 towards the band 0.5 .. 0.55 and the vehicle
  //    turns by it in the direction of the last drag;
  //  - held: with a = this frame's "Mouse X", the vehicle turns by -(previous a + a) degrees.
  void Rotate();

  float turnAmount() const { return f_difX; }
  int direction() const { return i_direction; }

  static void Describe(TypeBuilder& t);

 private:
  void Turn(float degrees);

  float f_lastX = 0.f;   // minus the "Mouse X" of the previous held call
  float f_difX = 0.5f;   // degrees per call
  int i_direction = 1;   // sign of the last drag turn
};

}  // namespace hw
