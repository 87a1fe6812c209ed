#pragma once
// A closest-hit ray callback that filters by collider layer and trigger flag, and can leave out
// one body (a wheel's own vehicle).
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/detail/WorldImpl.h"

namespace hw::physics_detail {

struct FilteredClosestRay : btCollisionWorld::RayResultCallback {
  FilteredClosestRay(const WorldImpl& w, unsigned mask, bool hitTriggers, const BodyRec* exclude = nullptr)
      : impl(w), layerMask(mask), triggers(hitTriggers), excluded(exclude) {
    // The default convex ray test loses millimetres on large boxes (a road slab, the ground);
    // the GJK cast stays exact enough for suspension rays.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  const WorldImpl& impl;
  unsigned layerMask;
  bool triggers;
  const BodyRec* excluded;
  ColliderRec* hitCollider = nullptr;
  btVector3 hitNormal{0, 0, 0};
  btScalar hitFraction = 1;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* tag = static_cast<const ObjTag*>(obj->getUserPointer());
    if (!tag) return false;
    if (tag->single) {
      const ColliderRec& cr = *tag->single;
      if (excluded && cr.owner == excluded) return false;
      return (LayerBit(cr) & layerMask) && (triggers || !cr.trigger);
    }
    if (tag->body == excluded) return false;
    for (const ColliderRec* cr : tag->body->children)
      if (LayerBit(*cr) & layerMask) return true;
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* tag = static_cast<const ObjTag*>(r.m_collisionObject->getUserPointer());
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* cr = impl.Resolve(tag, tag && tag->body ? child : -1);
    if (!cr || !(LayerBit(*cr) & layerMask) || (cr->trigger && !triggers)) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hitFraction = r.m_hitFraction;
    hitCollider = cr;
    hitNormal = normalInWorldSpace ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Casts a ray through the world into `cb`. Boxes (the ground slabs, roads and walls of a level)
// are tested exactly; everything else goes through Bullet's own per-shape ray tests.
void CastRay(const WorldImpl& world, const btVector3& from, const btVector3& to, FilteredClosestRay& cb);

}  // namespace hw::physics_detail
