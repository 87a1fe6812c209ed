#pragma once
// A static triangle mesh (roads, terrain pieces, buildings). On a rigid body it is skipped with a
// warning: moving bodies need convex pieces (boxes, spheres, capsules).
#include <vector>

#include "platform/physics/Collider.h"

namespace hw {

class MeshCollider : public Collider {
 public:
  static constexpr int kMaxVertices = 1 << 20, kMaxTriangles = 1 << 20;  // scene lists beyond fail the load
  std::vector<Vec3> vertices;  // object-local
  std::vector<int> triangles;  // three vertex indices per triangle

  void SetMesh(std::vector<Vec3> verts, std::vector<int> tris);
  Bounds localBounds() const override;
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
