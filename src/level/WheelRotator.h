#pragma once
// Spins up to four wheel meshes at a fixed rate (20 rad/s), whatever the vehicle does.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hw {

class Transform;
class TypeBuilder;

class WheelRotator : public Component {
 public:
  Ref<Transform> fl_wheel, fr_wheel, rl_wheel, rr_wheel;  // each may be unset

  void Update() override { rotateWheels(30.f); }
  static void Describe(TypeBuilder& t);

 private:
  void rotateWheels(float speed);

  Quat spin_{1.f, 0.f, 0.f, 0.f};  // one frame's turn about the wheel axle, for spinAngle_ degrees
  float spinAngle_ = 0.f;
  bool hasSpin_ = false;
};

}  // namespace hw
