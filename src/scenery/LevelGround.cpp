/*
 * Turns the level's numeric description into one grid of heights and gives it to the drawn terrain
 * and the collider. Each sample starts as natural ground, is then pulled to the nearest road
 * stretch, and last is shaped by the ponds. Build finds the nearest stretch by walking the road
 * and touching only samples close to it, while HeightAt searches the whole road for a single
 * point; both end in Finish, so a change of shape belongs there or in NaturalAt.
 */
#include "scenery/LevelGround.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Terrain.h"

namespace hw {

namespace {

// Eases from 0 to 1 with level ends. The clamp matters: callers pass values far outside 0..1 and
// count on getting exactly 0 or 1 there.
double Smoothstep(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// Shapes a basin by the distance d from the pond's middle: a level bed, a bank up to just above
// the water, then 8 units of blending back into h. With water 5 and r 10, the bed is 3.8 out to d
// = 6, the bank passes 4.5 at d = 8 and reaches 5.2 at d = 10, and h is untouched from d = 18.
double PondShape(double h, double d, double water, double r) {
  double floor = water - 1.2, rim = water + 0.2;
  if (d <= r * 0.6) return floor;
  if (d <= r) return floor + (rim - floor) * Smoothstep((d - r * 0.6) / (r * 0.4));
  return rim + (h - rim) * Smoothstep((d - r) / 8.0);
}

}  // namespace

double LevelGround::NaturalAt(double x, double z) const {
  double h = base;
  // Adding 1 to the sine keeps a swell from digging below the base: an amplitude of 2 gives 0 to
  // 4.
  for (const Vec4& t : swells) h += t.w * (1.0 + std::sin(t.x * x + t.y * z + t.z));
  for (const Vec4& t : ridges) h += t.w * std::pow(1.0 - std::fabs(std::sin(t.x * x + t.y * z + t.z)), 2.0);
  for (const Vec4& t : hills) h += t.w * std::exp(-((x - t.x) * (x - t.x) + (z - t.y) * (z - t.y)) / (double(t.z) * t.z));
  for (const Vec4& t : mesas) {
    double d = std::hypot(x - t.x, z - t.y);
    // For a radius of 40 the top is level out to d = 40, half the height is left at d = 45, and
    // nothing from d = 50.
    h += t.w * Smoothstep((t.z * 1.25 - d) / (t.z * 0.25));
  }
  for (const Vec4& t : valleys) h -= t.w * std::exp(-((x - t.x) * (x - t.x) + (z - t.y) * (z - t.y)) / (double(t.z) * t.z));
  // The relief fades out toward the border, down to the plain beyond it.
  Vec3 corner = transform().position();
  double width = double(columns - 1) * cellSize, length = double(rows - 1) * cellSize;
  double bx = std::min(x - corner.x, corner.x + width - x), bz = std::min(z - corner.z, corner.z + length - z);
  // Outside the border the smaller distance is negative, which Smoothstep turns into 0.
  h *= Smoothstep(std::min(bx, bz) / edge);
  // The floor is applied after the fade, so it also holds within the fading strip; on the border
  // itself and beyond, the height is 0 whatever the floor.
  return std::min(bx, bz) > 0.0 ? std::max(h, double(floor)) : 0.0;
}

// Projects the point onto segment i, held to the segment's ends, and reads height and bank at that
// spot. A segment with no length on the ground returns the default distance of 1e30, so it never
// wins a nearest search.
LevelGround::RoadPoint LevelGround::NearestOnRoad(double px, double pz, size_t i) const {
  RoadPoint p;
  const Vec3 &a = road[i], &b = road[i + 1];
  double dx = double(b.x) - a.x, dz = double(b.z) - a.z, ll = dx * dx + dz * dz;
  if (ll < 1e-9) return p;
  double t = std::clamp(((px - a.x) * dx + (pz - a.z) * dz) / ll, 0.0, 1.0);
  double qx = a.x + t * dx, qz = a.z + t * dz;
  p.distance = std::hypot(px - qx, pz - qz);
  // Signed distance to the right of travel: on a road running along +Z, a point 3 units toward +X
  // gives 3, and one toward -X gives -3.
  p.right = ((px - qx) * dz - (pz - qz) * dx) / std::sqrt(ll);
  p.height = a.y + t * (double(b.y) - a.y);
  // Road points without a bank entry count as level, so banks may be shorter than road.
  double ba = i < banks.size() ? banks[i] : 0.0, bb = i + 1 < banks.size() ? banks[i + 1] : 0.0;
  p.bank = ba + t * (bb - ba);
  p.along = t;  // the fraction along the segment until the caller adds the segment's start
  return p;
}

// Lengths are measured on the ground plane, ignoring climbs, and bridge stretches are compared
// with them: points at (0, 0) and (30, 40) give 0 and 50.
std::vector<double> LevelGround::RoadDistances() const {
  std::vector<double> along(road.size(), 0.0);
  for (size_t i = 1; i < road.size(); ++i)
    along[i] = along[i - 1] + std::hypot(double(road[i].x) - road[i - 1].x, double(road[i].z) - road[i - 1].z);
  return along;
}

double LevelGround::Finish(double h, const RoadPoint& near, double x, double z) const {
  bool bridged = false;
  for (const Vec2& b : bridges) bridged |= near.along >= b.x && near.along <= b.y;
  // A distance still near 1e30 means that no stretch was found, so the natural height stays.
  if (near.distance < 1e29 && !bridged) {
    // The bank stops rising at the edge of the flat, so the slope beside the road starts from that
    // edge's height.
    double surface = near.height + near.bank * std::clamp(near.right, -double(flat), double(flat));
    if (near.distance <= flat) {
      h = surface - sink;
    } else {
      // The side runs 1.5 units out per unit of height difference, at least 6 and at most maxRun:
      // 10 units of height take 15, while 40 would take 60 and are held to the default 40. Build's
      // reach relies on the maxRun limit.
      double run = std::min(double(maxRun), std::max(6.0, 1.5 * std::fabs(h - surface)));
      h = surface + (h - surface) * Smoothstep((near.distance - flat) / run);
    }
  }
  if (near.distance > roadEdge)
    for (const Vec4& p : ponds) h = PondShape(h, std::hypot(x - p.x, z - p.y), p.z, p.w);
  return h;
}

double LevelGround::HeightAt(double x, double z) const {
  std::vector<double> along = RoadDistances();
  RoadPoint best;
  for (size_t i = 0; i + 1 < road.size(); ++i) {
    RoadPoint p = NearestOnRoad(x, z, i);
    // Strictly nearer, so where two segments share their closest point the earlier one is kept.
    if (p.distance < best.distance) {
      // Turns the fraction into a distance along the road: 0.25 of a segment from 100 to 140
      // becomes 110.
      p.along = along[i] + p.along * (along[i + 1] - along[i]);
      best = p;
    }
  }
  return Finish(NaturalAt(x, z), best, x, z);
}

void LevelGround::Build() {
  const int nx = std::clamp(columns, 2, kMaxSamples), nz = std::clamp(rows, 2, kMaxSamples);
  const Vec3 corner = transform().position();
  const size_t count = size_t(nx) * size_t(nz);
  std::vector<RoadPoint> nearest(count);
  // Each stretch of road touches only the samples within the reach of its cuts and embankments:
  // past that the ground is natural, so the nearest stretch is looked for only there.
  const std::vector<double> along = RoadDistances();
  // At this distance Finish has blended fully back to natural ground, so samples farther out lose
  // nothing by having no nearest stretch. A wider blend there needs a wider reach here.
  const double reach = double(flat) + double(maxRun);
  for (size_t i = 0; i + 1 < road.size(); ++i) {
    const Vec3 &a = road[i], &b = road[i + 1];
    // The index box is rounded outward and then cut to the grid; a stretch that lies wholly off
    // the grid leaves the first index above the last, and the loops do nothing.
    int x0 = std::max(0, int(std::floor((std::min(a.x, b.x) - reach - corner.x) / cellSize)));
    int x1 = std::min(nx - 1, int(std::ceil((std::max(a.x, b.x) + reach - corner.x) / cellSize)));
    int z0 = std::max(0, int(std::floor((std::min(a.z, b.z) - reach - corner.z) / cellSize)));
    int z1 = std::min(nz - 1, int(std::ceil((std::max(a.z, b.z) + reach - corner.z) / cellSize)));
    for (int iz = z0; iz <= z1; ++iz)
      for (int ix = x0; ix <= x1; ++ix) {
        double x = corner.x + double(ix) * cellSize, z = corner.z + double(iz) * cellSize;
        RoadPoint p = NearestOnRoad(x, z, i);
        RoadPoint& best = nearest[size_t(iz) * size_t(nx) + size_t(ix)];
        if (p.distance < best.distance) {
          p.along = along[i] + p.along * (along[i + 1] - along[i]);
          best = p;
        }
      }
  }
  heights_.assign(count, 0.f);
  // Starting at 1 keeps the division by top below valid even when no sample rises above 0.
  float top = 1.f;
  for (int iz = 0; iz < nz; ++iz)
    for (int ix = 0; ix < nx; ++ix) {
      double x = corner.x + double(ix) * cellSize, z = corner.z + double(iz) * cellSize;
      size_t k = size_t(iz) * size_t(nx) + size_t(ix);
      heights_[k] = static_cast<float>(Finish(NaturalAt(x, z), nearest[k], x, z));
      top = std::max(top, heights_[k]);
    }

  const Vec3 size(float(nx - 1) * cellSize, top, float(nz - 1) * cellSize);
  auto* drawn = gameObject()->GetComponent<Terrain>();
  if (!drawn) drawn = gameObject()->AddComponent<Terrain>();
  drawn->size = size;
  drawn->SetHeights(heights_, nx, nz);
  // The collider is square: a non-square ground is padded with its last row or column.
  const int n = std::max(nx, nz);
  // The collider takes heights as fractions of its size's y: with top = 20, a height of 15 is
  // stored as 0.75.
  std::vector<float> unit(size_t(n) * size_t(n), 0.f);
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix)
      unit[size_t(iz) * size_t(n) + size_t(ix)] =
          heights_[size_t(std::min(iz, nz - 1)) * size_t(nx) + size_t(std::min(ix, nx - 1))] / top;
  auto* solid = gameObject()->GetComponent<TerrainCollider>();
  if (!solid) solid = gameObject()->AddComponent<TerrainCollider>();
  solid->fixedInPlace = true;
  solid->size = Vec3(float(n - 1) * cellSize, top, float(n - 1) * cellSize);
  solid->SetHeights(n, std::move(unit));
}

void LevelGround::Awake() { Build(); }

void LevelGround::Describe(TypeBuilder& t) {
  t.Field("columns", &LevelGround::columns, AtMost{kMaxSamples})
      .Field("rows", &LevelGround::rows, AtMost{kMaxSamples})
      .Field("cellSize", &LevelGround::cellSize)
      .Field("base", &LevelGround::base)
      .Field("edge", &LevelGround::edge)
      .Field("floor", &LevelGround::floor)
      .Field("swells", &LevelGround::swells, AtMost{kMaxTerms})
      .Field("ridges", &LevelGround::ridges, AtMost{kMaxTerms})
      .Field("hills", &LevelGround::hills, AtMost{kMaxTerms})
      .Field("mesas", &LevelGround::mesas, AtMost{kMaxTerms})
      .Field("valleys", &LevelGround::valleys, AtMost{kMaxTerms})
      .Field("ponds", &LevelGround::ponds, AtMost{kMaxTerms})
      .Field("road", &LevelGround::road, AtMost{kMaxRoadPoints})
      .Field("banks", &LevelGround::banks, AtMost{kMaxRoadPoints})
      .Field("bridges", &LevelGround::bridges, AtMost{kMaxTerms})
      .Field("flat", &LevelGround::flat)
      .Field("roadEdge", &LevelGround::roadEdge)
      .Field("maxRun", &LevelGround::maxRun)
      .Field("sink", &LevelGround::sink);
}

}  // namespace hw
