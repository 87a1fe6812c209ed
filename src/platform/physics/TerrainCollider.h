#pragma once
// A heightfield whose corner is the object's position: `resolution` x `resolution` samples over
// `size.x` by `size.z` world units, each height 0..1 of `size.y`. Rows run along Z, samples in a
// row along X (heights[z * resolution + x]).
#include <vector>

#include "platform/physics/Collider.h"

namespace hw {

class TerrainCollider : public Collider {
 public:
  static constexpr int kMaxResolution = 1025;  // scene values above fail the load
  int resolution = 2;
  Vec3 size{100.f, 10.f, 100.f};
  std::vector<float> heights;  // resolution * resolution values in 0..1; missing ones read 0

  void SetHeights(int res, std::vector<float> h);
  float SampleHeight(float localX, float localZ) const;  // bilinear, in world units above the corner
  Bounds localBounds() const override;
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
