/*
 * Stores a static triangle mesh, works out its local box and registers its lists with their size
 * limits.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void MeshCollider::SetMesh(std::vector<Vec3> verts, std::vector<int> tris) {
  vertices = std::move(verts);
  triangles = std::move(tris);
  // Both lists are replaced before the refresh, so the shape is rebuilt from a matching pair.
  RefreshShape();
}

Bounds MeshCollider::localBounds() const {
  // Without vertices the box is a point at the local origin.
  if (vertices.empty()) return {};
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void MeshCollider::Describe(TypeBuilder& t) {
  Collider::Describe(t);
  t.Field("vertices", &MeshCollider::vertices, AtMost{MeshCollider::kMaxVertices})
      .Field("triangles", &MeshCollider::triangles, AtMost{3 * MeshCollider::kMaxTriangles});
}

}  // namespace hw
