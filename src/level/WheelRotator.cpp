#include "level/WheelRotator.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void WheelRotator::rotateWheels(float speed) {
  float angle = std::fabs(speed) * time().deltaTime() / 1.5f * 57.29578f;
  // The frame's turn is the same for all four wheels and, at a steady frame rate, for every
  // frame: it is worked out again only when the angle changes.
  if (!hasSpin_ || angle != spinAngle_) {
    spin_ = math::AngleAxis(angle, math::kRight);
    spinAngle_ = angle;
    hasSpin_ = true;
  }
  for (Ref<Transform>* wheel : {&fl_wheel, &fr_wheel, &rl_wheel, &rr_wheel})
    if (Transform* t = wheel->get()) t->SetLocalRotation(t->localRotation() * spin_);  // Rotate(kRight, angle, Self)
}

void WheelRotator::Describe(TypeBuilder& t) {
  t.Field("fl_wheel", &WheelRotator::fl_wheel)
      .Field("fr_wheel", &WheelRotator::fr_wheel)
      .Field("rl_wheel", &WheelRotator::rl_wheel)
      .Field("rr_wheel", &WheelRotator::rr_wheel);
}

}  // namespace hw
