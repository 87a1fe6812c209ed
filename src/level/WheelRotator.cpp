#include "level/WheelRotator.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void WheelRotator::rotateWheels(float speed) {
  float angle = std::fabs(speed) * time().deltaTime() / 1.5f * 57.29578f;
  for (Ref<Transform>* wheel : {&fl_wheel, &fr_wheel, &rl_wheel, &rr_wheel})
    if (Transform* t = wheel->get()) t->Rotate(math::kRight, angle, Space::Self);
}

void WheelRotator::Describe(TypeBuilder& t) {
  t.Field("fl_wheel", &WheelRotator::fl_wheel)
      .Field("fr_wheel", &WheelRotator::fr_wheel)
      .Field("rl_wheel", &WheelRotator::rl_wheel)
      .Field("rr_wheel", &WheelRotator::rr_wheel);
}

}  // namespace hw
