/*
 * Turns the road's middle line into a mesh once, on Awake, and afterwards answers whether a point
 * lies over the band by working on the line itself, not on the mesh. Both read the same line,
 * edges and banks, so changing those after Awake changes the answers but not the drawn strip.
 */
#include "platform/render/RoadStrip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hw {

void RoadStrip::Awake() {
  auto* r = gameObject()->GetComponent<MeshRenderer>();
  if (!r) r = gameObject()->AddComponent<MeshRenderer>();
  r->SetMesh(MakeStrip(line, from, to, mirrored, dash, gap, banks));
}

bool RoadStrip::Covers(Vec3 world, float* surfaceY) const {
  const Vec3 p = transform().InverseTransformPoint(world);
  const float lo = std::min(from, to), hi = std::max(from, to);
  auto found = [&](float localY) {
    if (surfaceY) *surfaceY = transform().TransformPoint(Vec3(p.x, localY, p.z)).y;
    return true;
  };
  auto bank = [&](size_t i) { return i < banks.size() ? banks[i] : 0.f; };
  // The first segment that fits gives the height. Dash and gap play no part, so a point in a gap
  // counts as covered.
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    Vec2 a(line[i].x, line[i].z), b(line[i + 1].x, line[i + 1].z), q(p.x, p.z);
    Vec2 d = b - a;
    float len2 = glm::dot(d, d);
    // Two points at the same place have no direction, and the division by len2 would fail.
    if (len2 < 1e-8f) continue;
    float t = glm::dot(q - a, d) / len2;
    if (t < 0.f || t > 1.f) continue;
    // Right of the line is +: the same side the band's `from` and `to` count.
    float right = (d.y * (q.x - a.x) - d.x * (q.y - a.y)) / std::sqrt(len2);
    // On a line running along +Z, a point 3 units to +X has right = 3. A mirrored band from 2 to 4
    // also takes right = -3, where the bank term changes sign.
    if ((right >= lo && right <= hi) || (mirrored && -right >= lo && -right <= hi))
      return found(glm::mix(line[i].y, line[i + 1].y, t) + glm::mix(bank(i), bank(i + 1), t) * right);
  }
  // Outside a bend the segments' bands leave a wedge between them that the mitred mesh fills.
  if (lo <= 0.f && hi >= 0.f)
    for (size_t i = 1; i + 1 < line.size(); ++i)
      if (glm::length(Vec2(p.x - line[i].x, p.z - line[i].z)) <= std::min(-lo, hi)) return found(line[i].y);
  return false;
}

void RoadStrip::Describe(TypeBuilder& t) {
  t.Field("line", &RoadStrip::line)
      .Field("banks", &RoadStrip::banks)
      .Field("from", &RoadStrip::from)
      .Field("to", &RoadStrip::to)
      .Field("mirrored", &RoadStrip::mirrored)
      .Field("dash", &RoadStrip::dash)
      .Field("gap", &RoadStrip::gap)
      .Field("paved", &RoadStrip::paved);
}

}  // namespace hw
