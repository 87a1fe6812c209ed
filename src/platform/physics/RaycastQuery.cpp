// Ray casts against the world: nearest hit on the asked layers, triggers as the world's setting says.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/RayFilter.h"

namespace hw {

using namespace physics_detail;

namespace {
// An unbounded ray is cut here: far beyond any level, near enough for float precision.
constexpr float kLongestRay = 5000.f;
}  // namespace

GameObject* RaycastHit::gameObject() const {
  if (!collider) return nullptr;
  // Both references are weak, so a kept record whose body has since been destroyed falls back to
  // the collider's own object.
  if (Rigidbody* rb = rigidbody.get()) return rb->gameObject();
  return collider->gameObject();
}

Transform* RaycastHit::transform() const {
  GameObject* o = gameObject();
  return o ? &o->transform() : nullptr;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           unsigned layerMask) const {
  // Cleared before the checks, so each false return leaves an empty hit rather than the caller's
  // previous one.
  hit = RaycastHit{};
  float len = glm::length(direction);
  // The negated comparisons also turn away NaN, for which every comparison is false.
  if (!(len > 0.f) || !(maxDistance > 0.f) || std::isnan(maxDistance)) return false;
  float dist = std::min(maxDistance, kLongestRay);
  Vec3 dir = direction / len;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
  FilteredClosestRay cb(*impl_, layerMask, queriesHitTriggers);
  CastRay(*impl_, from, to, cb);
  if (!cb.hitCollider) return false;
  hit.collider = Ref<Collider>(cb.hitCollider->collider);
  hit.rigidbody = Ref<Rigidbody>(cb.hitCollider->owner ? cb.hitCollider->owner->rb : nullptr);
  // The fraction is of the cut segment, not of maxDistance: 0.25 with an infinite maxDistance
  // gives 0.25 * 5000 = 1250 units.
  hit.distance = cb.hitFraction * dist;
  hit.point = origin + dir * hit.distance;
  btVector3 n = cb.hitNormal;
  // A zero normal stays zero, as normalizing it would divide by zero.
  if (n.length2() > 0) n.normalize();
  hit.normal = FromBt(n);
  return true;
}

bool PhysicsWorld::OnPointerDown(Vec2 windowPos, int) {
  if (!screenRay_) return false;
  std::optional<Ray> ray = screenRay_(windowPos);
  if (!ray) return false;
  // Objects moved since the last step would otherwise be struck at their old pose.
  SyncTransforms();
  RaycastHit hit;
  if (!Raycast(ray->origin, ray->direction, hit, kLongestRay, Layers::kDefaultRaycastMask)) return false;
  // The collider's own object, not hit.gameObject(), which would prefer the body's.
  GameObject* o = hit.collider->gameObject();
  // Weak references are gathered before any handler runs, because OnMouseDown may add or destroy
  // components; one destroyed by an earlier handler reads as null and is skipped.
  std::vector<Ref<Component>> comps;
  for (auto& c : o->components()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) DeliverSafely(*c, "OnMouseDown", [c] { c->OnMouseDown(); });
  // True for any strike, even when no component was enabled to receive it.
  return true;
}

}  // namespace hw
