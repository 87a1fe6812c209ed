/*
 * Ties a collider to its engine's PhysicsWorld: enabling adds it, disabling removes it, and a
 * shape change is passed on. Without a world these calls do nothing. The body and bounds queries
 * work either way.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/WorldImpl.h"

namespace hw {

Rigidbody* Collider::attachedRigidbody() const {
  // Once registered, the world's record decides, even when its owner is null. The walk up the
  // parents serves only an unregistered collider.
  if (rec_) return rec_->owner ? rec_->owner->rb : nullptr;
  for (GameObject* o = gameObject(); o; o = o->parent())
    for (auto* rb : o->GetComponents<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  Bounds local = localBounds();
  const Transform& t = transform();
  Vec3 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs: i = 5 gives +x, -y, +z. All eight corners are needed because
    // rotation can make any of them outermost.
    Vec3 corner = local.center + Vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f) * local.extents;
    Vec3 w = t.TransformPoint(corner);
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Collider::RefreshShape() {
  if (auto* w = engine().services().Find<PhysicsWorld>()) w->ShapeChanged(*this);
}

void Collider::OnEnable() {
  if (auto* w = engine().services().Find<PhysicsWorld>()) w->Add(*this);
}

void Collider::OnDisable() {
  if (auto* w = engine().services().Find<PhysicsWorld>()) w->Remove(*this);
}

void Collider::Describe(TypeBuilder& t) {
  t.Field("isTrigger", &Collider::isTrigger).Field("fixedInPlace", &Collider::fixedInPlace);
}

}  // namespace hw
