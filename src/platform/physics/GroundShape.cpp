/*
 * Shortcuts around a Bullet height field's general collision work. A short ray is tested against
 * the two triangles of one grid cell, and a box is compared with the highest sample beneath it.
 * The near callback uses the box test to skip narrow-phase work for pairs that hold no contacts
 * and are clear of the ground. Whatever a shortcut cannot settle is left to the general path.
 */
#include "platform/physics/detail/GroundShape.h"

#include <cmath>

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace hw::physics_detail {

// False means the ray was not handled and the callback saw nothing. True means both triangles were
// offered, not that one was struck.
bool GroundShape::RaycastWithinOneCell(btTriangleCallback& callback, const btVector3& from, const btVector3& to) const {
  if (m_upAxis != 1 || m_flipQuadEdges || m_useDiamondSubdivision || m_useZigzagSubdivision) return false;
  // Grid coordinates, as the shape places its samples: sample (x, j) at x, j.
  const btVector3 a = from / m_localScaling + m_localOrigin, b = to / m_localScaling + m_localOrigin;
  // Both ends must share a cell: x from 3.2 to 3.9 stays in cell 3, while 3.9 to 4.1 crosses a
  // sample line and returns false.
  const btScalar fx = std::floor(a.x()), fz = std::floor(a.z());
  if (fx != std::floor(b.x()) || fz != std::floor(b.z())) return false;
  const int x = static_cast<int>(fx), j = static_cast<int>(fz);
  // A cell needs a sample on its far side too: with 5 samples across, the last cell is 3.
  if (x < 0 || j < 0 || x + 1 >= m_heightStickWidth || j + 1 >= m_heightStickLength) return false;
  btVector3 v00, v01, v10, v11;
  getVertex(x, j, v00);
  getVertex(x, j + 1, v01);
  getVertex(x + 1, j, v10);
  getVertex(x + 1, j + 1, v11);
  // The cell's two triangles, wound as the shape winds them and numbered as its own ray test
  // numbers them (the cell's column and row).
  btVector3 first[3] = {v00, v01, v10};
  btVector3 second[3] = {v10, v01, v11};
  // Swapping the first and last vertex reverses the winding, and with it the side the normal
  // faces.
  if (m_flipTriangleWinding) {
    std::swap(first[0], first[2]);
    std::swap(second[0], second[2]);
  }
  callback.processTriangle(first, x, j);
  callback.processTriangle(second, x, j);
  return true;
}

// Conservative: false only means contact cannot be ruled out, since the highest sample may lie
// away from the box.
bool GroundShape::Clears(const btVector3& min, const btVector3& max, btScalar margin) const {
  if (m_upAxis != 1) return false;
  const btVector3 a = min / m_localScaling + m_localOrigin, b = max / m_localScaling + m_localOrigin;
  // Rounding outward takes in each cell the box overlaps: 2.3 to 4.6 reads samples 2 to 5.
  // Clamping keeps the reads inside the grid.
  const int x0 = std::max(0, static_cast<int>(std::floor(a.x()))), j0 = std::max(0, static_cast<int>(std::floor(a.z())));
  const int x1 = std::min(m_heightStickWidth - 1, static_cast<int>(std::ceil(b.x())));
  const int j1 = std::min(m_heightStickLength - 1, static_cast<int>(std::ceil(b.z())));
  if (x0 > x1 || j0 > j1) return true;  // off the ground altogether
  btScalar highest = -BT_LARGE_FLOAT;
  for (int j = j0; j <= j1; ++j)
    for (int x = x0; x <= x1; ++x) highest = std::max(highest, getRawHeightFieldValue(x, j));
  // Heights here are unscaled, so the margin is divided too: 0.05 at a y scale of 2 becomes 0.025.
  return a.y() > highest + margin / m_localScaling.y();
}

namespace {

// The cast relies on every terrain-type shape in this world being a GroundShape.
const GroundShape* GroundOf(const btCollisionObject* o) {
  return o->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE
             ? static_cast<const GroundShape*>(o->getCollisionShape())
             : nullptr;
}

bool HoldsContacts(btCollisionAlgorithm* algorithm) {
  btManifoldArray manifolds;
  algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i)
    if (manifolds[i]->getNumContacts() > 0) return true;
  return false;
}

}  // namespace

void NearCallbackSkippingClearGround(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  // A pair without an algorithm goes to the default callback, which creates one. A pair with
  // contacts goes there too, so that its old points are updated or dropped.
  if (pair.m_algorithm && !HoldsContacts(pair.m_algorithm)) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const GroundShape* ground = GroundOf(a);
    btBroadphaseProxy* other = pair.m_pProxy1;
    const btCollisionObject* groundObject = a;
    // The ground can be on either side of the pair.
    if (!ground) {
      ground = GroundOf(b);
      other = pair.m_pProxy0;
      groundObject = b;
    }
    if (ground) {
      // The other body's box in the ground's space (the ground is never turned, only moved).
      const btTransform& t = groundObject->getWorldTransform();
      // Subtracting the origin suffices only for an unrotated ground; a turned one takes the
      // default path.
      if (t.getBasis() == btMatrix3x3::getIdentity() &&
          ground->Clears(other->m_aabbMin - t.getOrigin(), other->m_aabbMax - t.getOrigin(), btScalar(0.05)))
        return;
    }
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace hw::physics_detail
