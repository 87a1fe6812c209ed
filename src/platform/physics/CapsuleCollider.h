#pragma once
// A capsule along one local axis; `height` is the full length including both caps.
#include "platform/physics/Collider.h"

namespace hw {

class CapsuleCollider : public Collider {
 public:
  Vec3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;  // 0: X, 1: Y, 2: Z

  Bounds localBounds() const override;
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
