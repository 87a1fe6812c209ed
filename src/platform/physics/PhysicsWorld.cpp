#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/GroundShape.h"
#include "platform/physics/detail/RayTreeBroadphase.h"
#include "platform/physics/detail/WorldImpl.h"

namespace hw {

using namespace physics_detail;

namespace {

// Which kinds of objects may touch: bodies collide with everything; kinematic bodies only with
// dynamic bodies and triggers; static colliders with dynamic bodies and body triggers; static
// triggers with anything that has a body. Static/static and kinematic/static never pair.
int MaskFor(int group) {
  switch (group) {
    case kGroupDynamic:
      return kGroupDynamic | kGroupKinematic | kGroupStatic | kGroupStaticTrigger | kGroupBodyTrigger;
    case kGroupKinematic:
      return kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
    case kGroupStatic:
      return kGroupDynamic | kGroupBodyTrigger;
    case kGroupStaticTrigger:
      return kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
    case kGroupBodyTrigger:
      return kGroupDynamic | kGroupKinematic | kGroupStatic | kGroupStaticTrigger | kGroupBodyTrigger;
  }
  return 0;
}

// The collider's own pose in the world (without scale; scale is baked into the shape).
btTransform ColliderPose(const ColliderRec& cr) {
  const Transform& t = cr.collider->transform();
  return ToBt(t.position(), t.rotation()) * cr.shapeOffset;
}

bool IsIdentity(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return t.getOrigin().length2() < 1e-12f && std::abs(q.w()) > 1.f - 1e-7f;
}

// Body frame: the object's pose moved to the centre of mass.
btTransform BodyFrame(const Rigidbody& rb) {
  const Transform& t = rb.transform();
  Vec3 com = t.rotation() * (rb.centerOfMass * t.lossyScale());
  return ToBt(t.position() + com, t.rotation());
}

void ForAllInTree(GameObject& o, const std::function<void(GameObject&)>& fn) {
  if (!o.IsAlive() || !o.ActiveInHierarchy()) return;
  fn(o);
  for (auto& c : o.children()) ForAllInTree(*c, fn);
}

}  // namespace

namespace physics_detail {

uint64_t VersionSum(const Transform& t) { return VersionSumBelow(t, nullptr); }

unsigned LayerBit(const ColliderRec& cr) { return 1u << (cr.collider->gameObject()->layer() & 31); }

uint64_t VersionSumBelow(const Transform& t, const Transform* stop) {
  uint64_t sum = 0;
  for (const Transform* p = &t; p && p != stop; p = p->parent()) sum += p->version() + 1;
  return sum;
}

namespace {

// The step's bounds pass (Bullet's updateAabbs) without the static and kinematic objects that
// PushPoses placed and bounded just before the step: nothing moves them in between, so working
// their bounds out a second time gives the same boxes. Bodies that Bullet moves itself (dynamic,
// with a swept box) are bounded by the pass as before.
class StepWorld final : public btDiscreteDynamicsWorld {
 public:
  StepWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
            const int& mark)
      : btDiscreteDynamicsWorld(d, b, s, c), mark_(mark) {}

  void updateAabbs() override {
    bool swept = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
      bool movedByStep = swept && o->getInternalType() == btCollisionObject::CO_RIGID_BODY && !o->isStaticOrKinematicObject();
      if (!movedByStep && o->getUserIndex3() == mark_) continue;
      updateSingleAabb(o);
    }
  }

 private:
  const int& mark_;
};

}  // namespace

WorldImpl::WorldImpl(PhysicsWorld& o) : owner(o) {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  dispatcher->setNearCallback(NearCallbackSkippingClearGround);
  // The axis sweep was measurably cheaper than the dynamic tree at pairing a level's mostly static
  // content; rays go through trees kept by layer beside it.
  broadphase = std::make_unique<RayTreeBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<StepWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get(), poseSyncMark);
  world->setGravity(btVector3(0, -9.81f, 0));
  // Static and kinematic bounds are refreshed by us when they move.
  world->setForceUpdateAllAabbs(false);
}

WorldImpl::~WorldImpl() {
  for (auto& [id, cr] : colliders)
    if (cr->object) world->removeCollisionObject(cr->object.get());
  for (auto& [id, br] : bodies)
    if (br->inWorld) world->removeRigidBody(br->body.get());
  colliders.clear();
  bodies.clear();
}

BodyRec* WorldImpl::OwnerFor(Collider& c) const {
  for (GameObject* o = c.gameObject(); o; o = o->parent())
    for (auto* rb : o->GetComponents<Rigidbody>())
      if (rb->rec_) return rb->rec_;
  return nullptr;
}

ColliderRec* WorldImpl::Resolve(const ObjTag* tag, int childIndex) const {
  if (!tag) return nullptr;
  if (tag->single) return tag->single;
  if (!tag->body) return nullptr;
  auto& ch = tag->body->children;
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < ch.size()) return ch[static_cast<size_t>(childIndex)];
  return ch.size() == 1 ? ch[0] : nullptr;
}

void WorldImpl::AddBodyToWorld(BodyRec& br) {
  if (br.inWorld) return;
  int group = br.kinematic ? kGroupKinematic : kGroupDynamic;
  world->addRigidBody(br.body.get(), group, MaskFor(group));
  br.inWorld = true;
  if (!br.gravity) br.body->setGravity(btVector3(0, 0, 0));
}

void WorldImpl::RemoveBodyFromWorld(BodyRec& br) {
  if (!br.inWorld) return;
  world->removeRigidBody(br.body.get());
  br.inWorld = false;
}

void WorldImpl::ApplyBodySettings(BodyRec& br, bool force) {
  Rigidbody& rb = *br.rb;
  bool structural = force || rb.mass != br.mass || rb.isKinematic != br.kinematic || rb.centerOfMass != br.com;
  if (structural) {
    br.mass = rb.mass;
    br.kinematic = rb.isKinematic;
    br.com = rb.centerOfMass;
    RebuildBody(br);
  }
  if (rb.useGravity != br.gravity || structural) {
    br.gravity = rb.useGravity;
    btRigidBody& b = *br.body;
    if (br.gravity) {
      b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      b.setGravity(world->getGravity());
    } else {
      b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      b.setGravity(btVector3(0, 0, 0));
    }
  }
}

void WorldImpl::RebuildBody(BodyRec& br) {
  RemoveBodyFromWorld(br);
  Rigidbody& rb = *br.rb;
  btTransform frame = BodyFrame(rb);
  btTransform inverseFrame = frame.inverse();
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(br.children.size()));
  for (ColliderRec* cr : br.children) {
    cr->localInBody = inverseFrame * ColliderPose(*cr);
    compound->addChildShape(cr->localInBody, cr->shape.get());
  }
  for (ColliderRec* cr : br.triggers) cr->localInBody = inverseFrame * ColliderPose(*cr);
  btRigidBody& b = *br.body;
  float mass = br.kinematic ? 0.f : std::max(rb.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!br.kinematic) {
    if (!br.children.empty())
      compound->calculateLocalInertia(mass, inertia);  // the same for a lone child on the frame
    else
      inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);  // a 0.5 m ball
  }
  // One collider sitting exactly on the body frame needs no compound around it (the common
  // case of a box on a body's own object: cheaper contacts and exact box rays).
  br.usesCompound = !(br.children.size() == 1 && IsIdentity(br.children[0]->localInBody));
  btCollisionShape* shape = &br.emptyShape;
  if (!br.children.empty()) shape = br.usesCompound ? compound.get() : br.children[0]->shape.get();
  b.setCollisionShape(shape);
  br.compound = std::move(compound);
  b.setMassProps(mass, inertia);
  b.updateInertiaTensor();
  int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
  if (br.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.setCollisionFlags(flags);
  b.setWorldTransform(frame);
  b.setInterpolationWorldTransform(frame);
  b.setActivationState(DISABLE_DEACTIVATION);
  br.versionSum = VersionSum(rb.transform());
  br.lastPos = rb.transform().position();
  br.lastRot = rb.transform().rotation();
  br.lastPoseRead = true;
  for (ColliderRec* cr : br.children) cr->versionSum = VersionSumBelow(cr->collider->transform(), &rb.transform());
  AddBodyToWorld(br);
}

void WorldImpl::AttachCollider(ColliderRec& cr) {
  Collider& c = *cr.collider;
  cr.trigger = c.isTrigger;
  cr.owner = OwnerFor(c);
  if (cr.wheel) {
    if (cr.owner) cr.owner->wheels.push_back(&cr);
    return;
  }
  Vec3 scale = c.transform().lossyScale();
  cr.builtScale = scale;
  cr.versionSum = VersionSum(c.transform());
  if (cr.owner && (dynamic_cast<MeshCollider*>(&c) || dynamic_cast<TerrainCollider*>(&c))) {
    Debug::LogWarning(fmt::format("{} on '{}' is static only; it is ignored on a rigid body",
                                  dynamic_cast<MeshCollider*>(&c) ? "MeshCollider" : "TerrainCollider",
                                  c.gameObject()->Path()));
    cr.owner = nullptr;  // inert: no body keeps track of it
    return;
  }
  if (!BuildShape(cr, scale)) {
    cr.owner = nullptr;
    return;
  }
  if (cr.owner && !cr.trigger) {
    cr.owner->children.push_back(&cr);
    RebuildBody(*cr.owner);
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(cr.shape.get());
  obj->setUserPointer(&cr.tag);
  int flags = cr.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  flags |= cr.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  obj->setCollisionFlags(flags);
  // Static colliders "sleep", so the step does not refresh their bounds (we do when they move);
  // triggers riding on a body stay awake, or they would never meet the static world.
  obj->setActivationState(cr.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  obj->setWorldTransform(ColliderPose(cr));
  int group = cr.owner ? kGroupBodyTrigger : (cr.trigger ? kGroupStaticTrigger : kGroupStatic);
  if (cr.owner) {
    obj->setIgnoreCollisionCheck(cr.owner->body.get(), true);
    cr.owner->body->setIgnoreCollisionCheck(obj.get(), true);
    cr.localInBody = cr.owner->body->getWorldTransform().inverse() * ColliderPose(cr);
    cr.owner->triggers.push_back(&cr);
  }
  world->addCollisionObject(obj.get(), group, MaskFor(group));
  cr.object = std::move(obj);
}

void WorldImpl::DetachCollider(ColliderRec& cr) {
  BodyRec* owner = cr.owner;
  cr.owner = nullptr;
  if (cr.object) {
    if (owner) {
      owner->body->setIgnoreCollisionCheck(cr.object.get(), false);
      std::erase(owner->triggers, &cr);
    }
    world->removeCollisionObject(cr.object.get());
    cr.object.reset();
  }
  if (owner) {
    std::erase(owner->wheels, &cr);
    if (std::find(owner->children.begin(), owner->children.end(), &cr) != owner->children.end()) {
      std::erase(owner->children, &cr);
      RebuildBody(*owner);
    }
  }
  cr.shape.reset();
  cr.meshArray.reset();
}

void WorldImpl::RefreshBodyOrder() {
  if (!bodyOrderDirty) return;
  bodiesByDepth.clear();
  for (auto& [id, br] : bodies) {
    int depth = 0;
    for (GameObject* o = br->rb->gameObject()->parent(); o; o = o->parent()) ++depth;
    br->depth = depth;
    bodiesByDepth.push_back(br.get());
  }
  std::stable_sort(bodiesByDepth.begin(), bodiesByDepth.end(),
                   [](BodyRec* a, BodyRec* b) { return a->depth < b->depth; });
  bodyOrderDirty = false;
}

void WorldImpl::PushPoses(float dt) {
  RefreshBodyOrder();
  int mark = ++poseSyncMark;
  for (BodyRec* br : bodiesByDepth) {
    ApplyBodySettings(*br, false);
    Rigidbody& rb = *br->rb;
    btRigidBody& b = *br->body;
    const Transform& t = rb.transform();
    uint64_t vs = VersionSum(t);
    if (vs != br->versionSum) {
      Vec3 p = t.position();
      Quat q = t.rotation();
      Vec3 com = br->com == Vec3(0.f) ? Vec3(0.f) : q * (br->com * t.lossyScale());
      btTransform frame = ToBt(p + com, q);
      b.setWorldTransform(frame);
      if (br->kinematic) {
        // Bullet works out a kinematic body's velocity from its previous pose; we keep our own
        // for Rigidbody::velocity().
        br->kinematicVelocity = (p - br->lastPos) / dt;
        br->kinematicAngular = Vec3(0.f);
        if (q != br->lastRot) {
          Quat dq = math::Normalize(q * glm::inverse(br->lastRot));
          if (dq.w < 0) dq = -dq;
          float angle = 2.f * std::acos(std::min(1.f, dq.w));
          Vec3 axis(dq.x, dq.y, dq.z);
          float len = glm::length(axis);
          if (len > 1e-6f) br->kinematicAngular = axis / len * (angle / dt);
        }
      } else {
        b.setInterpolationWorldTransform(frame);
      }
      world->updateSingleAabb(&b);
      b.setUserIndex3(mark);
      br->versionSum = vs;
      br->lastPos = p;
      br->lastRot = q;
      br->lastPoseRead = true;
    } else if (br->kinematic) {
      br->kinematicVelocity = Vec3(0.f);
      br->kinematicAngular = Vec3(0.f);
    }
    // Colliders below the body may have moved with it or on their own; a new scale needs a new shape.
    std::vector<ColliderRec*> rescaled;
    for (ColliderRec* cr : br->children) {
      if (cr->versionSum != VersionSumBelow(cr->collider->transform(), &rb.transform()) &&
          cr->collider->transform().lossyScale() != cr->builtScale)
        rescaled.push_back(cr);
    }
    for (ColliderRec* cr : rescaled) {
      br->body->setUserIndex3(0);  // a new shape, a new box: the step bounds it again
      DetachCollider(*cr);
      AttachCollider(*cr);
    }
    btTransform inverseFrame = b.getWorldTransform().inverse();
    for (size_t i = 0; i < br->children.size(); ++i) {
      ColliderRec* cr = br->children[i];
      uint64_t cvs = VersionSumBelow(cr->collider->transform(), &rb.transform());
      if (cvs == cr->versionSum) continue;
      cr->versionSum = cvs;
      cr->localInBody = inverseFrame * ColliderPose(*cr);
      b.setUserIndex3(0);  // its box changes with the child: the step bounds it again
      if (!br->usesCompound) {
        RebuildBody(*br);  // off the frame now: it needs the compound
        break;
      }
      br->compound->updateChildTransform(static_cast<int>(i), cr->localInBody, true);
    }
    for (ColliderRec* cr : br->triggers) {
      cr->object->setWorldTransform(ColliderPose(*cr));
      world->updateSingleAabb(cr->object.get());
      cr->object->setUserIndex3(mark);
    }
  }
  // Static colliders that game code moved (or put under a body).
  std::vector<ColliderRec*> rescaled;
  if (watchedStale) {
    watched.clear();
    for (auto& [id, rec] : colliders)
      if (!rec->collider->fixedInPlace) watched.push_back(rec.get());
    watchedStale = false;
  }
  for (ColliderRec* cr : watched) {
    if (cr->owner || !cr->object) continue;
    uint64_t vs = VersionSum(cr->collider->transform());
    if (vs == cr->versionSum) continue;
    cr->versionSum = vs;
    if (cr->collider->transform().lossyScale() != cr->builtScale || OwnerFor(*cr->collider)) {
      rescaled.push_back(cr);
      continue;
    }
    cr->object->setWorldTransform(ColliderPose(*cr));
    world->updateSingleAabb(cr->object.get());
    cr->object->setUserIndex3(mark);
  }
  for (ColliderRec* cr : rescaled) {
    DetachCollider(*cr);
    AttachCollider(*cr);
  }
}

void WorldImpl::PullPoses() {
  for (BodyRec* br : bodiesByDepth) {
    if (br->kinematic) continue;
    Rigidbody& rb = *br->rb;
    const btTransform& frame = br->body->getWorldTransform();
    Quat q = FromBt(frame.getRotation());
    Vec3 com = q * (rb.centerOfMass * rb.transform().lossyScale());
    rb.transform().SetPositionAndRotation(FromBt(frame.getOrigin()) - com, q);
  }
  for (BodyRec* br : bodiesByDepth) {
    uint64_t vs = VersionSum(br->rb->transform());
    // The step does not move kinematic bodies: one whose pose was read at that version keeps it.
    if (br->kinematic && br->lastPoseRead && vs == br->versionSum) continue;
    br->versionSum = vs;
    br->lastPos = br->rb->transform().position();
    br->lastRot = br->rb->transform().rotation();
    br->lastPoseRead = true;
  }
}

}  // namespace physics_detail

// ---------------------------------------------------------------- the world

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<WorldImpl>(*this)) {
  if (engine.services().Find<PhysicsWorld>())
    Debug::LogError("a second physics world was created for one engine; the first one stays in use");
  else
    engine.services().Provide(this);
  engine.AddSystem(this);
  // Bodies first, so that colliders find them.
  std::vector<Rigidbody*> rbs;
  std::vector<Collider*> cols;
  for (auto& root : engine.roots())
    ForAllInTree(*root, [&](GameObject& o) {
      for (auto* rb : o.GetComponents<Rigidbody>())
        if (rb->enabled()) rbs.push_back(rb);
      for (auto* c : o.GetComponents<Collider>())
        if (c->enabled()) cols.push_back(c);
    });
  for (auto* rb : rbs) Add(*rb);
  for (auto* c : cols) Add(*c);
}

PhysicsWorld::~PhysicsWorld() {
  engine_.RemoveSystem(this);
  engine_.services().Withdraw(this);
  for (auto& [id, br] : impl_->bodies) {
    br->rb->velocity_ = FromBt(br->body->getLinearVelocity());
    br->rb->angularVelocity_ = FromBt(br->body->getAngularVelocity());
    br->rb->rec_ = nullptr;
  }
  for (auto& [id, cr] : impl_->colliders) cr->collider->rec_ = nullptr;
  impl_.reset();
}

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->world->getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& g) {
  impl_->world->setGravity(ToBt(g));
  for (auto& [id, br] : impl_->bodies)
    if (br->gravity) br->body->setGravity(ToBt(g));
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.rec_) return;
  auto& I = *impl_;
  auto br = std::make_unique<BodyRec>();
  BodyRec* raw = br.get();
  raw->rb = &rb;
  raw->id = ++I.nextId;
  raw->tag.body = raw;
  btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-4f), nullptr, &raw->emptyShape);
  info.m_linearDamping = 0;  // drag is applied by the world, as the game expects it
  info.m_angularDamping = 0;
  info.m_friction = 0.6f;
  info.m_restitution = 0.f;
  raw->body = std::make_unique<btRigidBody>(info);
  raw->body->setUserPointer(&raw->tag);
  rb.rec_ = raw;
  I.bodies.emplace(raw->id, std::move(br));
  I.bodyOrderDirty = true;
  I.ApplyBodySettings(*raw, true);
  raw->body->setLinearVelocity(ToBt(rb.velocity_));
  raw->body->setAngularVelocity(ToBt(rb.angularVelocity_));
  // Colliders below it that belonged to a body further up, or to none, move over.
  for (auto* c : rb.gameObject()->GetComponentsInChildren<Collider>(true)) {
    if (!c->rec_ || c->rec_->owner == raw) continue;
    if (I.OwnerFor(*c) != raw) continue;
    I.DetachCollider(*c->rec_);
    I.AttachCollider(*c->rec_);
  }
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  BodyRec* br = rb.rec_;
  if (!br) return;
  auto& I = *impl_;
  rb.velocity_ = FromBt(br->body->getLinearVelocity());
  rb.angularVelocity_ = FromBt(br->body->getAngularVelocity());
  std::vector<ColliderRec*> moving = br->children;
  moving.insert(moving.end(), br->triggers.begin(), br->triggers.end());
  moving.insert(moving.end(), br->wheels.begin(), br->wheels.end());
  for (ColliderRec* cr : moving) I.DetachCollider(*cr);
  I.RemoveBodyFromWorld(*br);
  rb.rec_ = nullptr;
  I.bodies.erase(br->id);
  I.bodyOrderDirty = true;
  // Its colliders now belong to a body further up, or stand alone.
  for (ColliderRec* cr : moving) I.AttachCollider(*cr);
}

void PhysicsWorld::Add(Collider& c) {
  if (c.rec_) return;
  auto& I = *impl_;
  auto cr = std::make_unique<ColliderRec>();
  ColliderRec* raw = cr.get();
  raw->collider = &c;
  raw->wheel = dynamic_cast<WheelCollider*>(&c);
  raw->id = ++I.nextId;
  raw->tag.single = raw;
  c.rec_ = raw;
  I.colliders.emplace(raw->id, std::move(cr));
  I.watchedStale = true;
  I.AttachCollider(*raw);
}

void PhysicsWorld::Remove(Collider& c) {
  ColliderRec* cr = c.rec_;
  if (!cr) return;
  auto& I = *impl_;
  uint64_t id = cr->id;
  I.DetachCollider(*cr);
  c.rec_ = nullptr;
  I.colliders.erase(id);
  I.watchedStale = true;
  I.DropPairsOf(id);
}

void PhysicsWorld::ShapeChanged(Collider& c) {
  ColliderRec* cr = c.rec_;
  if (!cr) return;
  impl_->DetachCollider(*cr);
  impl_->AttachCollider(*cr);
}

void PhysicsWorld::SyncTransforms() { impl_->PushPoses(impl_->lastDt); }

void PhysicsWorld::PhysicsStep(float dt) {
  auto& I = *impl_;
  I.lastDt = dt;
  I.PushPoses(dt);
  for (BodyRec* br : I.bodiesByDepth) {
    if (br->kinematic) continue;
    btRigidBody& b = *br->body;
    if (!br->wheels.empty()) I.StepWheels(*br, dt);
    // Drag: v /= 1 + drag * dt, each step.
    float drag = std::max(0.f, br->rb->drag), angularDrag = std::max(0.f, br->rb->angularDrag);
    if (drag > 0) b.setLinearVelocity(b.getLinearVelocity() / (1.f + drag * dt));
    if (angularDrag > 0) b.setAngularVelocity(b.getAngularVelocity() / (1.f + angularDrag * dt));
    br->preStepVelocity = FromBt(b.getLinearVelocity());
  }
  for (BodyRec* br : I.bodiesByDepth)
    if (br->kinematic) br->preStepVelocity = br->kinematicVelocity;
  I.world->stepSimulation(dt, 0, dt);
  I.PullPoses();
  I.CollectAndDispatch();
}

}  // namespace hw
