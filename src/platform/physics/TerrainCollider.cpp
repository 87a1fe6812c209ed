/*
 * Keeps the terrain's height grid: new heights call for a shape refresh, while sampling and bounds
 * read the array directly.
 */
#include "platform/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void TerrainCollider::SetHeights(int res, std::vector<float> h) {
  resolution = res;
  heights = std::move(h);
  RefreshShape();
}

float TerrainCollider::SampleHeight(float x, float z) const {
  if (resolution < 2) return 0.f;
  auto at = [&](int ix, int iz) {
    // An array shorter than the grid reads as height 0 past its end.
    size_t i = static_cast<size_t>(iz) * static_cast<size_t>(resolution) + static_cast<size_t>(ix);
    return i < heights.size() ? heights[i] * size.y : 0.f;
  };
  float cells = static_cast<float>(resolution - 1);
  // Points beyond the terrain take the height of its nearest edge.
  float fx = std::clamp(x / size.x * cells, 0.f, cells), fz = std::clamp(z / size.z * cells, 0.f, cells);
  // Capped so that the next sample exists: with 5 samples, the far edge at 4 uses cell 3 with a
  // fraction of 1.
  int x0 = std::min(static_cast<int>(fx), resolution - 2), z0 = std::min(static_cast<int>(fz), resolution - 2);
  float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
  float a = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * tx;
  float b = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * tx;
  return a + (b - a) * tz;
}

// The box runs from height 0 to the highest sample: a peak of 8 gives a centre and half extent of
// 4 in Y.
Bounds TerrainCollider::localBounds() const {
  float hi = 0.f;
  for (float h : heights) hi = std::max(hi, h * size.y);
  return {Vec3(size.x * 0.5f, hi * 0.5f, size.z * 0.5f), Vec3(size.x * 0.5f, hi * 0.5f, size.z * 0.5f)};
}

void TerrainCollider::Describe(TypeBuilder& t) {
  Collider::Describe(t);
  t.Field("resolution", &TerrainCollider::resolution, AtMost{TerrainCollider::kMaxResolution})
      .Field("size", &TerrainCollider::size)
      .Field("heights", &TerrainCollider::heights, AtMost{TerrainCollider::kMaxResolution * TerrainCollider::kMaxResolution});
}

}  // namespace hw
