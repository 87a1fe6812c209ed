/*
 * Places every object by plain formula with no random numbers, so the engine world and its bare
 * Bullet twin start from the same scene, and moves their traffic by one shared rule.
 */
#include "LevelLayout.h"

#include <cmath>

namespace hw::bench {

LevelLayout LevelLayout::Build(int trafficCount) {
  LevelLayout l;
  l.heights.resize(static_cast<size_t>(kResolution) * kResolution);
  for (int z = 0; z < kResolution; ++z)
    for (int x = 0; x < kResolution; ++x)
      l.heights[static_cast<size_t>(z) * kResolution + static_cast<size_t>(x)] =
          0.5f + 0.25f * std::sin(static_cast<float>(x) / 9.f) * std::cos(static_cast<float>(z) / 11.f);
  for (int i = 0; i < 300; ++i) {
    float side = i % 2 ? 1.f : -1.f;
    int k = i / 2;
    // Even i goes to the left, odd to the right, 13 to a row: i = 29 gives k = 14, so x = 125 and
    // z = -200.
    l.staticBoxes.push_back({side * (115.f + 10.f * static_cast<float>(k % 13)), 5.f, -220.f + 20.f * static_cast<float>(k / 13)});
  }
  for (int i = 0; i < trafficCount; ++i) {
    int lane = i % kLanes;
    int slot = i / kLanes;
    l.traffic.push_back({-95.f + 10.f * static_cast<float>(lane), 6.f, kLaneStart + 23.f * static_cast<float>(slot)});
  }
  for (int i = 0; i < kLanes; ++i) l.triggers.push_back({-95.f + 10.f * static_cast<float>(i), 6.f, 0.f});
  return l;
}

Vec3 LevelLayout::Advance(Vec3 p, float dt) {
  p.z += kTrafficSpeed * dt;
  if (p.z > kLaneEnd) p.z = kLaneStart;
  return p;
}

}  // namespace hw::bench
