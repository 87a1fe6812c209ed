#pragma once
// Many copies of one shape beside the road (tree trunks, crowns, rocks, walls, fence rails, guard
// rails, a gate's number), drawn as a few meshes instead of one object each: when the level wakes,
// the copies are merged tile by tile into one mesh per tile (a child object with a MeshRenderer,
// culled on its own), and for a solid batch into one static MeshCollider per smaller square made
// of each copy's box, fixed in place. A headless frame does nothing for a batch; its colliders cost only where a body
// comes near.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

class GameObject;
class TypeBuilder;

class SceneryBatch : public Component {
 public:
  static constexpr int kMaxCopies = 4096;

  // Scene-set.
  std::string mesh = "box";    // a mesh kind (Mesh.h) or one of the batch's own low ones: "crown", "rock", "trunk"
  Vec4 color{1.f};
  std::vector<Vec3> places;    // the copies' origins, in the batch object's own space
  std::vector<Vec2> turns;     // per copy: yaw, then pitch, in degrees (missing: none)
  std::vector<Vec3> sizes;     // per copy: the shape's scale (missing: the last one given, or 1)
  std::vector<float> scales;   // per copy: a factor on its size (missing: 1)
  float tile = 96.f;           // units: copies are merged per square of this size (of the batch's space)
  float solidTile = 64.f;      // units: a solid batch's copies get one collider per square of this size
  float cullDistance = 0.f;    // as MeshRenderer's; 0: drawn to the far plane
  bool solid = false;          // each copy's box is a collider
  int solidCount = -1;         // of a solid batch, only the first this many copies (-1: all)
  bool castShadows = true;
  bool lit = true;             // false: its own colour at any time of day (a gate's number)

  void Awake() override;
  static void Describe(TypeBuilder& t);

  // A copy's transform in the batch object's space, as Awake merges it.
  Mat4 CopyTransform(size_t i) const;

 private:
  GameObject* Piece(const std::string& name);
};

}  // namespace hw
