#pragma once
// A half-line in world space: where it starts and which way it points. Shared by the physics
// queries and the cameras (a screen point becomes a ray for taps).
#include "platform/core/Math.h"

namespace hw {

struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};
};

}  // namespace hw
