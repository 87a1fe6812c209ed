// The world's ray path: broadphase candidates, an exact slab test for boxes, Bullet's own tests
// for the other shapes. (Bullet's convex ray test drifts by millimetres, and even misses, on boxes
// hundreds of units wide, which upsets a suspension resting on a ground slab.)
#include <cmath>

#include "platform/physics/detail/GroundShape.h"
#include "platform/physics/detail/RayFilter.h"
#include "platform/physics/detail/RayTreeBroadphase.h"

namespace hw::physics_detail {

namespace {

// Entry of the segment from..to into an axis-aligned box of half extents h centred at the origin.
// A segment that starts inside does not strike it.
bool SlabTest(const btVector3& from, const btVector3& to, const btVector3& h, btScalar& fraction, btVector3& normal) {
  if (std::abs(from.x()) <= h.x() && std::abs(from.y()) <= h.y() && std::abs(from.z()) <= h.z()) return false;
  btVector3 d = to - from;
  btScalar tmin = 0, tmax = 1;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(from[i]) > h[i]) return false;
      continue;
    }
    btScalar inv = 1 / d[i];
    btScalar tNear = (-h[i] - from[i]) * inv, tFar = (h[i] - from[i]) * inv;
    btScalar s = -1;
    if (tNear > tFar) {
      std::swap(tNear, tFar);
      s = 1;
    }
    if (tNear > tmin) {
      tmin = tNear;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, tFar);
    if (tmin > tmax) return false;
  }
  if (axis < 0) return false;
  fraction = tmin;
  normal = btVector3(0, 0, 0);
  normal[axis] = sign;
  return true;
}

// Hands the triangles a ray strikes on the ground to the closest-hit callback, as Bullet's own ray
// test of a concave shape does.
struct GroundRay : btTriangleRaycastCallback {
  GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject* o, FilteredClosestRay& r)
      : btTriangleRaycastCallback(from, to, r.m_flags), obj(o), result(r) {
    m_hitFraction = r.m_closestHitFraction;
  }
  btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = part;
    info.m_triangleIndex = triangle;
    btCollisionWorld::LocalRayResult r(obj, &info, obj->getWorldTransform().getBasis() * normal, fraction);
    return result.addSingleResult(r, true);
  }
  const btCollisionObject* obj;
  FilteredClosestRay& result;
};

struct Candidates : btBroadphaseRayCallback {
  Candidates(const btVector3& f, const btVector3& t, FilteredClosestRay& c, RayWork& w)
      : from(f), to(t), cb(c), work(w) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    ++work.reached;
    if (!cb.needsCollision(obj->getBroadphaseHandle())) return true;
    ++work.exactTests;
    const btCollisionShape* shape = obj->getCollisionShape();
    const btTransform& t = obj->getWorldTransform();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      btTransform inv = t.inverse();
      btScalar fraction;
      btVector3 normal;
      if (SlabTest(inv * from, inv * to, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), fraction,
                   normal) &&
          fraction < cb.m_closestHitFraction) {
        btCollisionWorld::LocalRayResult r(obj, nullptr, t.getBasis() * normal, fraction);
        cb.addSingleResult(r, true);
      }
      return true;
    }
    if (shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
      // A wheel's ray: within one cell of the ground (every heightfield here is a GroundShape).
      btTransform inv = t.inverse();
      btVector3 a = inv * from, b = inv * to;
      GroundRay ray(a, b, obj, cb);
      if (static_cast<const GroundShape*>(shape)->RaycastWithinOneCell(ray, a, b)) return true;
    }
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, obj, shape, t, cb);
    return true;
  }

  btVector3 from, to;
  FilteredClosestRay& cb;
  RayWork& work;
};

}  // namespace

void CastRay(const WorldImpl& world, const btVector3& from, const btVector3& to, FilteredClosestRay& cb) {
  ++world.rayWork.rays;
  Candidates candidates(from, to, cb, world.rayWork);
  world.broadphase->RayTest(from, to, candidates, cb.layerMask, cb.triggers);
}

}  // namespace hw::physics_detail
