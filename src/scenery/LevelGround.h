#pragma once
// The ground a level lies on, worked out from the level's description when the level wakes: a
// square heightfield whose corner is the object's position, `columns` x `rows` samples
// `cellSize` apart. Its natural shape is a sum of terms (swells, dune ridges, round hills,
// flat-topped mesas, hollows); near the road's middle line the ground is cut down or built up to
// the road's height and bank, except on the road's bridges; ponds sit in basins of their own.
// The level tool computes the same heights from the same numbers to stand things on the ground
// (tools/levels/ground.py); the two must stay in step.
//
// Awake fills the Terrain (drawn) and the TerrainCollider (driven on) on the same object, adding
// them when missing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

class TypeBuilder;

class LevelGround : public Component {
 public:
  static constexpr int kMaxSamples = 513;     // per side, as the Terrain draws at most
  static constexpr int kMaxTerms = 64;        // per kind of term
  static constexpr int kMaxRoadPoints = 8192;

  // Scene-set.
  int columns = 2, rows = 2;   // samples along X and along Z
  float cellSize = 4.f;        // world units between samples
  float base = 0.f;            // height of the natural ground before its terms
  float edge = 60.f;           // units at the border over which the relief fades down to 0
  float floor = 0.f;           // the lowest natural ground inside the border
  std::vector<Vec4> swells;    // (kx, kz, phase, amplitude): amplitude * (1 + sin(kx x + kz z + phase))
  std::vector<Vec4> ridges;    // (kx, kz, phase, amplitude): amplitude * (1 - |sin(...)|)^2
  std::vector<Vec4> hills;     // (x, z, radius, height): height * exp(-(d / radius)^2)
  std::vector<Vec4> mesas;     // (x, z, radius, height): flat out to the radius, sides to 1.25 radius
  std::vector<Vec4> valleys;   // (x, z, radius, depth): depth * exp(-(d / radius)^2) taken away
  std::vector<Vec4> ponds;     // (x, z, water level, radius)
  std::vector<Vec3> road;      // the road's middle, world points with the road's height
  std::vector<float> banks;    // per road point: rise per unit to the right of the direction of travel
  std::vector<Vec2> bridges;   // stretches (distance along the road, from and to) that leave the ground alone
  float flat = 13.f;           // units from the road's middle that lie at the road's height
  float roadEdge = 9.5f;       // units from the road's middle past which ponds shape the ground
  float sink = 0.f;            // units the ground lies under the road's surface (the road is drawn over it)
  float maxRun = 40.f;         // units: the widest a cut's or an embankment's side reaches past the flat

  void Awake() override;
  static void Describe(TypeBuilder& t);

  // The natural ground at a world point (x, z), before the road and the ponds.
  double NaturalAt(double x, double z) const;
  // The finished ground at a world point, as the heightfield's samples hold it.
  double HeightAt(double x, double z) const;
  // The samples, row by row from the -Z edge (world heights); filled by Awake.
  const std::vector<float>& heights() const { return heights_; }

 private:
  struct RoadPoint {
    double distance = 1e30, along = 0.0, height = 0.0, bank = 0.0, right = 0.0;
  };
  RoadPoint NearestOnRoad(double x, double z, size_t segment) const;
  std::vector<double> RoadDistances() const;
  double Finish(double natural, const RoadPoint& near, double x, double z) const;
  void Build();

  std::vector<float> heights_;
};

}  // namespace hw
