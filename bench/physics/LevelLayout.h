#pragma once
// The level-like world both benchmark worlds are built from: one heightfield, static boxes off the
// road, traffic in 20 lanes, 20 trigger zones across the lanes and one truck.
#include <vector>

#include "platform/core/Math.h"

namespace hw::bench {

struct LevelLayout {
  static constexpr int kResolution = 257;
  static constexpr float kSize = 512.f;       // the heightfield's width and length
  static constexpr float kHeight = 4.f;       // its height range
  static constexpr int kLanes = 20;
  static constexpr float kTrafficSpeed = 10.f;  // units/s along +Z, wrapping at the lane's end
  static constexpr float kLaneStart = -120.f, kLaneEnd = 120.f;
  static constexpr float kRayLength = 6.f;

  Vec3 terrainCorner{-kSize / 2, 0.f, -kSize / 2};
  std::vector<float> heights;  // 0..1, row-major along Z
  std::vector<Vec3> staticBoxes;
  Vec3 staticBoxSize{4.f};
  std::vector<Vec3> traffic;
  Vec3 trafficSize{2.f, 1.5f, 4.f};
  std::vector<Vec3> triggers;
  Vec3 triggerSize{6.f, 4.f, 6.f};
  Vec3 truckStart{0.f, 6.f, -100.f};

  static LevelLayout Build(int trafficCount);
  // Traffic moves along Z and wraps: the position of a traffic box after one step.
  static Vec3 Advance(Vec3 p, float dt);
};

}  // namespace hw::bench
