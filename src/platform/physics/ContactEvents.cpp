// Trigger and collision events: contacts are read from Bullet's manifolds after each step, compared
// with the previous step's, and delivered once the step is over.
#include "platform/core/CallGate.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/WorldImpl.h"

namespace hw {

GameObject* Collision::gameObject() const {
  if (rigidbody) return rigidbody->gameObject();
  return collider ? collider->gameObject() : nullptr;
}

namespace physics_detail {

namespace {

}  // namespace

void DeliverSafely(Component& c, const char* hook, const std::function<void()>& fn) { CallGame(&c, hook, fn); }

namespace {

void Deliver(Component& c, const char* hook, const std::function<void()>& fn) { DeliverSafely(c, hook, fn); }

struct NewCollision {
  PairKey key;
  Vec3 velocityA{0.f}, velocityB{0.f};
  std::vector<ContactPoint> contactsOnA;  // normals toward A
};

// Velocity saved before the solver ran; a collider without a body counts as at rest.
Vec3 VelocityOf(const ColliderRec& cr) { return cr.owner ? cr.owner->preStepVelocity : Vec3(0.f); }

bool Alive(const Ref<Collider>& r) { return static_cast<bool>(r); }

}  // namespace

// Calls fn on the active components of the collider's own object, then on those of its body's
// object when that is a different one. Components are held by Ref because a hook may destroy some
// of them, so each is looked up again just before its call.
void ForEachReceiver(Collider& c, const std::function<void(Component&)>& fn) {
  GameObject* own = c.gameObject();
  Rigidbody* rb = c.attachedRigidbody();
  GameObject* objects[2] = {own, rb && rb->gameObject() != own ? rb->gameObject() : nullptr};
  for (GameObject* o : objects) {
    if (!o || !o->IsAlive() || !o->ActiveInHierarchy()) continue;
    std::vector<Ref<Component>> comps;
    for (auto& comp : o->components()) comps.emplace_back(comp.get());
    for (auto& r : comps)
      if (Component* comp = r.get(); comp && comp->isActiveAndEnabled()) fn(*comp);
  }
}

// Forgets the pairs of a collider that leaves the world. Exits are gathered first and delivered
// after the loop, since a hook may remove another collider and so change `pairs` again.
void WorldImpl::DropPairsOf(uint64_t colliderId) {
  std::vector<std::pair<Collider*, Ref<Collider>>> exits;  // the leaving collider, the other one
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->first.a == colliderId || it->first.b == colliderId) {
      bool leavingIsA = it->first.a == colliderId;
      // The leaving side is kept as a raw pointer because its Ref may already read as null during
      // destruction. Solid pairs are dropped without a report.
      if (it->second.trigger)
        exits.emplace_back(leavingIsA ? it->second.rawA : it->second.rawB, leavingIsA ? it->second.b : it->second.a);
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  // The collider that left is being destroyed or deactivated (its memory is still valid here);
  // the one it was touching hears of it now. Receivers that are gone or inactive are skipped.
  for (auto& entry : exits) {
    Collider* const leaving = entry.first;  // not a structured binding: lambdas below capture it
    const auto& otherRef = entry.second;
    Collider* other = otherRef.get();
    if (!other) continue;
    ForEachReceiver(*other, [&](Component& c) { Deliver(c, "OnTriggerExit", [&] { c.OnTriggerExit(*leaving); }); });
    // The hooks just run may have destroyed either collider, so both are checked again.
    if (leaving->IsAlive() && otherRef)
      ForEachReceiver(*leaving, [&](Component& c) { Deliver(c, "OnTriggerExit", [&] { c.OnTriggerExit(*other); }); });
  }
}

// Builds this step's pair table from the manifolds, compares it with the previous one and stores
// it, then calls the hooks: trigger exits, trigger enters, collision enters. Hooks can change
// `pairs` through DropPairsOf, so delivery runs over separate lists.
void WorldImpl::CollectAndDispatch() {
  std::map<PairKey, PairState> current;
  std::vector<NewCollision> collisions;
  int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    auto* t0 = static_cast<const ObjTag*>(m->getBody0()->getUserPointer());
    auto* t1 = static_cast<const ObjTag*>(m->getBody1()->getUserPointer());
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderRec* c0 = Resolve(t0, pt.m_index0);
      ColliderRec* c1 = Resolve(t1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Two colliders of one body do not report each other.
      if (c0->owner && c0->owner == c1->owner) continue;
      if (!c0->collider->IsAlive() || !c1->collider->IsAlive()) continue;
      bool trigger = c0->trigger || c1->trigger;
      if (trigger && pt.getDistance() > 0.f) continue;  // triggers need a real overlap
      // Ordering by id gives a pair the same key whichever way Bullet lists it: ids 7 and 3 become
      // {3, 7}.
      bool swap = c0->id > c1->id;
      ColliderRec* a = swap ? c1 : c0;
      ColliderRec* b = swap ? c0 : c1;
      PairKey key{a->id, b->id};
      auto [it, inserted] = current.try_emplace(
          key, PairState{Ref<Collider>(a->collider), Ref<Collider>(b->collider), a->collider, b->collider, trigger});
      // `pairs` still holds the previous step here, so a solid pair found in it is an old contact.
      // Further points of a new pair also get past this line and are added to its entry below.
      if (trigger || pairs.count(key)) continue;
      // A new collision: note the impact velocities (from before the solver) and the contacts.
      if (inserted) collisions.push_back({key, VelocityOf(*a), VelocityOf(*b), {}});
      for (auto& nc : collisions) {
        if (!(nc.key == key)) continue;
        // Bullet's normal points from body 1 toward body 0.
        btVector3 normal = pt.m_normalWorldOnB;
        // Unswapped, body 0 is A and the normal already points at it; swapped, body 0 is B and the
        // normal is negated. The point stored next lies on B's surface in both cases.
        Vec3 towardA = FromBt(swap ? -normal : normal);
        nc.contactsOnA.push_back({FromBt(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB()), towardA,
                                  pt.getDistance()});
      }
    }
  }

  // A pair with a destroyed collider is kept until that collider leaves the world, which
  // delivers its exit.
  for (auto& [key, state] : pairs)
    if ((!state.a || !state.b) && !current.count(key)) current.emplace(key, state);

  std::vector<PairState> exits, enters;
  for (auto& [key, state] : pairs)
    if (!current.count(key) && state.trigger) exits.push_back(state);
  for (auto& [key, state] : current)
    if (!pairs.count(key) && state.trigger) enters.push_back(state);
  // Stored before any hook runs, so that a collider removed by a hook is dropped from this step's
  // table and stillTouching sees it gone.
  pairs = std::move(current);

  for (auto& p : exits) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) continue;
    ForEachReceiver(*a, [&](Component& c) { Deliver(c, "OnTriggerExit", [&] { c.OnTriggerExit(*b); }); });
    if (!p.b) continue;
    ForEachReceiver(*b, [&](Component& c) { Deliver(c, "OnTriggerExit", [&] { c.OnTriggerExit(*a); }); });
  }
  // Asked before each side's turn, because an earlier hook may have removed either collider. One
  // that was disabled and enabled again has a new id, so the old pair no longer matches.
  auto stillTouching = [this](const Ref<Collider>& a, const Ref<Collider>& b) {
    if (!Alive(a) || !Alive(b) || !a->rec_ || !b->rec_) return false;
    uint64_t ia = a->rec_->id, ib = b->rec_->id;
    return pairs.count(PairKey{std::min(ia, ib), std::max(ia, ib)}) > 0;
  };
  for (auto& p : enters) {
    if (!stillTouching(p.a, p.b)) continue;
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    ForEachReceiver(*a, [&](Component& c) { Deliver(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(*b); }); });
    if (!stillTouching(p.a, p.b)) continue;
    ForEachReceiver(*b, [&](Component& c) { Deliver(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(*a); }); });
  }
  for (auto& nc : collisions) {
    auto it = pairs.find(nc.key);
    if (it == pairs.end()) continue;
    // Copies, because a hook may erase the table entry that `it` points to.
    Ref<Collider> ra = it->second.a, rb = it->second.b;
    if (!stillTouching(ra, rb)) continue;
    Collider* a = ra.get();
    Collider* b = rb.get();
    Collision onA;
    // Each side gets its own velocity minus the other's: A moving at (10, 0, 0) into a static B
    // reports (10, 0, 0) to A and (-10, 0, 0) to B.
    onA.relativeVelocity = nc.velocityA - nc.velocityB;
    onA.collider = b;
    onA.rigidbody = b->attachedRigidbody();
    onA.contacts = nc.contactsOnA;
    Collision onB;
    onB.relativeVelocity = nc.velocityB - nc.velocityA;
    onB.collider = a;
    onB.rigidbody = a->attachedRigidbody();
    for (auto& cp : nc.contactsOnA) onB.contacts.push_back({cp.point, -cp.normal, cp.separation});
    ForEachReceiver(*a, [&](Component& c) { Deliver(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(onA); }); });
    if (!stillTouching(ra, rb)) continue;
    ForEachReceiver(*b, [&](Component& c) { Deliver(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(onB); }); });
  }
}

}  // namespace physics_detail
}  // namespace hw
