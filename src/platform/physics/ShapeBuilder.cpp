// Bullet shapes for each collider type, with the collider object's scale baked in.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/detail/GroundShape.h"
#include "platform/physics/detail/WorldImpl.h"

namespace hw::physics_detail {

namespace {

// Floor, in world units, for half extents, radii and a terrain's height range, so a zero size
// still gives Bullet a shape with some thickness.
constexpr float kMinExtent = 0.001f;

// The centre is scaled per axis because the shapes are built already scaled: centre (0, 1, 0)
// under scale (2, 3, 2) sits at (0, 3, 0).
btTransform Offset(const Vec3& center, const Vec3& scale) {
  return btTransform(btQuaternion::getIdentity(), ToBt(center * scale));
}

// Bullet's mesh shape refers to the vertex and index arrays instead of copying them, so `cr` holds
// both, and the array object over them, for as long as the shape lives.
bool BuildMesh(ColliderRec& cr, const MeshCollider& m, const Vec3& scale) {
  size_t nv = m.vertices.size();
  // Integer division drops an incomplete last triangle: 8 indices give 2 triangles, and only the
  // first 6 are copied below. The range check still covers all 8.
  size_t nt = m.triangles.size() / 3;
  if (nt == 0 || nv < 3) return false;
  for (int idx : m.triangles) {
    if (idx < 0 || static_cast<size_t>(idx) >= nv) {
      Debug::LogError(fmt::format("MeshCollider on '{}': triangle index {} outside its {} vertices; the mesh is not used",
                                  m.gameObject()->Path(), idx, nv));
      return false;
    }
  }
  cr.meshVerts.clear();
  for (const Vec3& v : m.vertices) cr.meshVerts.push_back(ToBt(v * scale));
  cr.meshTris.assign(m.triangles.begin(), m.triangles.begin() + static_cast<std::ptrdiff_t>(nt * 3));
  // The vertex stride is that of btVector3, which carries a fourth, padding scalar, not three
  // packed floats.
  cr.meshArray = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(nt), cr.meshTris.data(),
                                                             static_cast<int>(3 * sizeof(int)), static_cast<int>(nv),
                                                             &cr.meshVerts[0][0], static_cast<int>(sizeof(btVector3)));
  cr.shape = std::make_unique<btBvhTriangleMeshShape>(cr.meshArray.get(), true);
  return true;
}

bool BuildTerrain(ColliderRec& cr, const TerrainCollider& t) {
  int res = t.resolution;
  // Written as !(x > 0) so that NaN is refused along with zero and negatives. A resolution of 2 or
  // more also keeps the divisions by res - 1 valid.
  if (res < 2 || !(t.size.x > 0) || !(t.size.z > 0)) {
    Debug::LogError(fmt::format("TerrainCollider on '{}': needs a resolution of at least 2 and a positive size",
                                t.gameObject()->Path()));
    return false;
  }
  size_t count = static_cast<size_t>(res) * static_cast<size_t>(res);
  cr.heights.assign(count, 0.f);
  // Samples missing from the component stay at 0 and surplus ones are ignored.
  for (size_t i = 0; i < count && i < t.heights.size(); ++i) cr.heights[i] = t.heights[i] * t.size.y;
  auto [lo, hi] = std::minmax_element(cr.heights.begin(), cr.heights.end());
  // Level ground gets a thin height range: all samples at 3 give 3 to 3.001.
  float minH = *lo, maxH = std::max(*hi, *lo + kMinExtent);
  auto shape = std::make_unique<GroundShape>(res, res, cr.heights.data(), 1.f, minH, maxH, 1, PHY_FLOAT,
                                                           false);
  // A row of res samples spans res - 1 cells, so size 100 at resolution 5 means a spacing of 25. Y
  // stays 1 as the heights are already in world units.
  shape->setLocalScaling(btVector3(t.size.x / static_cast<float>(res - 1), 1.f, t.size.z / static_cast<float>(res - 1)));
  shape->buildAccelerator();
  cr.shape = std::move(shape);
  // Bullet centres a heightfield on its bounds; ours starts at the object's position.
  cr.shapeOffset = btTransform(btQuaternion::getIdentity(), btVector3(t.size.x * 0.5f, (minH + maxH) * 0.5f, t.size.z * 0.5f));
  return true;
}

}  // namespace

// On false, `cr.shape` is left null.
bool BuildShape(ColliderRec& cr, const Vec3& rawScale) {
  Vec3 scale = glm::abs(rawScale);
  Collider* c = cr.collider;
  cr.shapeOffset.setIdentity();
  // Dropped before the builders refill the buffers that an old mesh or terrain shape still points
  // into.
  cr.shape.reset();
  if (auto* box = dynamic_cast<BoxCollider*>(c)) {
    Vec3 half = glm::max(glm::abs(box->size * scale) * 0.5f, Vec3(kMinExtent));
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet's usual 0.04 margin, capped at half the thinnest half extent: a half extent of 0.001
    // gets 0.0005.
    shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    cr.shape = std::move(shape);
    cr.shapeOffset = Offset(box->center, scale);
    return true;
  }
  if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
    float r = std::max(std::abs(sphere->radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
    cr.shape = std::make_unique<btSphereShape>(r);
    cr.shapeOffset = Offset(sphere->center, scale);
    return true;
  }
  if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
    int axis = std::clamp(cap->direction, 0, 2);
    float along = scale[axis];
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = std::max(std::abs(cap->radius) * across, kMinExtent);
    // The collider's height includes both caps, while Bullet wants only the part between them:
    // height 2 and radius 0.5 leave 1. A height under the diameter leaves 0, a sphere.
    float cylinder = std::max(std::abs(cap->height) * along - 2.f * r, 0.f);
    if (axis == 0)
      cr.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (axis == 1)
      cr.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    else
      cr.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    cr.shapeOffset = Offset(cap->center, scale);
    return true;
  }
  if (auto* mesh = dynamic_cast<MeshCollider*>(c)) return BuildMesh(cr, *mesh, scale);
  // Terrain takes no scale, as its size is in world units.
  if (auto* terrain = dynamic_cast<TerrainCollider*>(c)) return BuildTerrain(cr, *terrain);
  return false;
}

}  // namespace hw::physics_detail
