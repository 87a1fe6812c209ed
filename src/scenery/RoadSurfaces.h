#pragma once
// The scene's roads as the wheels' effects see them: the road bands of the level that is shown,
// whether a point lies on a paved one (no dust there), and how high the topmost band over a point
// is drawn (a skid mark lies on the road as drawn, which rides a little above the ground the
// wheels touch between the ground's samples).
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hw {

class Engine;
class RoadStrip;

class RoadSurfaces {
 public:
  // Every road band of the scene, shown or not: a level's roads wake with the level.
  void Gather(Engine& engine);
  bool Paved(Vec3 point) const;
  // The height of the topmost shown band over `point`; false where no road is.
  bool Top(Vec3 point, float& y) const;

 private:
  std::vector<Ref<RoadStrip>> strips_;
};

}  // namespace hw
