#pragma once
// A band of a road (its surface, the shoulders, a lane marking) as one mesh swept along the road's
// middle line, drawn through the MeshRenderer on the same object (added when missing). The line's
// points are object-local and dense enough that the road looks smooth through its bends.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

class TypeBuilder;

class RoadStrip : public Component {
 public:
  // Scene-set.
  std::vector<Vec3> line;  // the road's middle, in order
  std::vector<float> banks;  // per point of the line: rise per unit to its right (none: level)
  float from = -7.f;       // units right of the middle where the band starts (negative: left)
  float to = 7.f;          // and where it ends
  bool mirrored = false;   // the same band on the left as well (shoulders, edge lines)
  float dash = 0.f;        // dash and gap lengths of a broken marking; no gap: unbroken
  float gap = 0.f;
  bool paved = false;      // a made surface: a wheel on it raises no dust (not the shoulders)

  // Whether `world` lies over the band, seen from above (its height is not looked at); with
  // `surfaceY`, also the world height of the band's surface there.
  bool Covers(Vec3 world, float* surfaceY = nullptr) const;

  void Awake() override;
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
