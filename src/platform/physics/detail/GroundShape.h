#pragma once
// Bullet's heightfield with a short cut for the rays a vehicle casts most: a wheel's ray runs
// nearly straight down and stays inside one cell of the ground, so it is tested against that
// cell's two triangles alone, without Bullet's walk over the grid's chunks and cells.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

class btTriangleCallback;
class btCollisionDispatcher;
struct btBroadphasePair;
struct btDispatcherInfo;

namespace hw::physics_detail {

class GroundShape : public btHeightfieldTerrainShape {
 public:
  using btHeightfieldTerrainShape::btHeightfieldTerrainShape;

  // The segment from..to (in the shape's own space) tested against the triangles of the one cell
  // it lies in, each handed to `callback` as the shape's own ray test hands them. False, with nothing
  // tested, when the segment leaves its cell or the grid: the caller then tests the whole shape.
  bool RaycastWithinOneCell(btTriangleCallback& callback, const btVector3& from, const btVector3& to) const;

  // Whether a box (min..max, in the shape's own space) lies wholly above every triangle of the
  // cells under it, with `margin` to spare: nothing there can touch it.
  bool Clears(const btVector3& min, const btVector3& max, btScalar margin) const;
};

// The world's pairs, as Bullet's dispatcher runs them, except a body above the ground: while its
// box clears every triangle under it, its pair with a GroundShape skips the narrow phase. A pair's
// first call and a pair that still holds contacts always run, so contacts end as they would.
void NearCallbackSkippingClearGround(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info);

}  // namespace hw::physics_detail
