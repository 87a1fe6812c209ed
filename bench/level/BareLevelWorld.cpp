#include "BareLevelWorld.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "level/CloseEncounter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/WorldImpl.h"

namespace hw::bench {

using physics_detail::ObjTag;

namespace {

constexpr float kDt = 0.02f;

// The nearest hit that is not `self`: what any game on bare Bullet writes for a wheel or for a
// ray cast from inside its own car.
struct ClosestNotSelf : btCollisionWorld::ClosestRayResultCallback {
  ClosestNotSelf(const btVector3& from, const btVector3& to, const btCollisionObject* s)
      : ClosestRayResultCallback(from, to), self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject* self;
};

btVector3 InverseOr0(const btVector3& v) {
  btVector3 r(0, 0, 0);
  for (int i = 0; i < 3; ++i) r[i] = v[i] != 0 ? 1 / v[i] : 0;
  return r;
}

}  // namespace

btCollisionShape* BareLevelWorld::Copy(const btCollisionShape& shape) {
  std::unique_ptr<btCollisionShape> copy;
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const auto& box = static_cast<const btBoxShape&>(shape);
    auto b = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
    b->setMargin(box.getMargin());
    b->setLocalScaling(box.getLocalScaling());
    b->setImplicitShapeDimensions(box.getImplicitShapeDimensions());
    copy = std::move(b);
  } else if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    auto c = std::make_unique<btCompoundShape>(true, compound.getNumChildShapes());
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      c->addChildShape(compound.getChildTransform(i), Copy(*compound.getChildShape(i)));
    copy = std::move(c);
  } else if (shape.getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
    copy = std::make_unique<btEmptyShape>();
  } else {
    throw std::runtime_error("bare world: no copy for shape type " + std::to_string(shape.getShapeType()));
  }
  shapes_.push_back(std::move(copy));
  return shapes_.back().get();
}

BareLevelWorld::BareLevelWorld(PhysicsWorld& engineWorld, bool tuned) {
  world_.setGravity(btVector3(0, -9.81f, 0));
  if (tuned) world_.setForceUpdateAllAabbs(false);
  btCollisionObjectArray& objects = engineWorld.impl().world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject* src = objects[i];
    const auto* tag = static_cast<const ObjTag*>(src->getUserPointer());
    const btRigidBody* srcBody = btRigidBody::upcast(src);
    bool kinematic = src->isKinematicObject();
    if (srcBody && !kinematic && srcBody->getInvMass() > 0) {
      btScalar mass = 1 / srcBody->getInvMass();
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, Copy(*src->getCollisionShape()),
                                                    InverseOr0(srcBody->getInvInertiaDiagLocal()));
      info.m_friction = src->getFriction();
      info.m_restitution = src->getRestitution();
      info.m_startWorldTransform = src->getWorldTransform();
      auto body = std::make_unique<btRigidBody>(info);
      body->setActivationState(DISABLE_DEACTIVATION);
      body->setLinearVelocity(srcBody->getLinearVelocity());
      world_.addRigidBody(body.get());
      if (tag && tag->body && !tag->body->wheels.empty() && !truck_) {
        truck_ = body.get();
        btTransform inverse = src->getWorldTransform().inverse();
        for (auto* cr : tag->body->wheels) {
          const WheelCollider& w = *cr->wheel;
          float travel = std::max(w.suspensionDistance, 0.f);
          wheels_.push_back({inverse * physics_detail::ToBt(w.transform().position()),
                             travel + std::max(w.radius, 0.01f), travel, w.suspensionSpring, w.suspensionDamper});
        }
      }
      owned_.push_back(std::move(body));
      continue;
    }
    std::unique_ptr<btCollisionObject> twin;
    if (srcBody) {
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, Copy(*src->getCollisionShape()));
      twin = std::make_unique<btRigidBody>(info);
    } else {
      twin = std::make_unique<btCollisionObject>();
      twin->setCollisionShape(Copy(*src->getCollisionShape()));
    }
    twin->setCollisionFlags(src->getCollisionFlags());
    twin->setWorldTransform(src->getWorldTransform());
    twin->setInterpolationWorldTransform(src->getWorldTransform());
    if (kinematic) {
      twin->setActivationState(DISABLE_DEACTIVATION);
      Kinematic k{twin.get()};
      if (tag && tag->body)
        if (auto* encounter = tag->body->rb->gameObject()->GetComponent<CloseEncounter>()) k.sideRay = encounter->hit_distance;
      kinematic_.push_back(k);
    } else if (tuned) {
      twin->setActivationState(ISLAND_SLEEPING);
    }
    if (auto* body = btRigidBody::upcast(twin.get()))
      world_.addRigidBody(body);
    else if (kinematic)
      world_.addCollisionObject(twin.get());  // a trigger riding on a body meets everything
    else
      world_.addCollisionObject(twin.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    owned_.push_back(std::move(twin));
  }
}

BareLevelWorld::~BareLevelWorld() {
  for (auto& o : owned_) world_.removeCollisionObject(o.get());
}

std::vector<const btCollisionObject*> BareLevelWorld::KinematicsOf(PhysicsWorld& engineWorld) {
  std::vector<const btCollisionObject*> out;
  btCollisionObjectArray& objects = engineWorld.impl().world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (objects[i]->isKinematicObject()) out.push_back(objects[i]);
  return out;
}

void BareLevelWorld::Record(const std::vector<const btCollisionObject*>& kinematics, std::vector<btTransform>& poses) {
  for (const btCollisionObject* k : kinematics) poses.push_back(k->getWorldTransform());
}

// The truck's suspension: one ray per wheel, a spring and damper push where it strikes.
void BareLevelWorld::Wheels(float dt) {
  if (!truck_) return;
  const btTransform& t = truck_->getWorldTransform();
  btVector3 up = t.getBasis().getColumn(1);
  for (const Wheel& w : wheels_) {
    btVector3 top = t * w.mount;
    btVector3 bottom = top - up * w.length;
    ClosestNotSelf cb(top, bottom, truck_);
    world_.rayTest(top, bottom, cb);
    ++rays_;
    if (!cb.hasHit()) continue;
    float compression = std::clamp(w.length * (1 - cb.m_closestHitFraction), 0.f, w.travel);
    btVector3 rel = cb.m_hitPointWorld - truck_->getCenterOfMassPosition();
    float closing = -truck_->getVelocityInLocalPoint(rel).dot(up);
    float load = std::max(0.f, w.spring * compression + w.damper * closing);
    truck_->applyImpulse(up * (load * dt), rel);
  }
}

void BareLevelWorld::Frame(const btTransform* poses) {
  for (size_t i = 0; i < kinematic_.size(); ++i) kinematic_[i].twin->setWorldTransform(poses[i]);
  Wheels(kDt);
  world_.stepSimulation(kDt, 0, kDt);
  for (const Kinematic& k : kinematic_) {
    if (k.sideRay <= 0) continue;
    btVector3 p = k.twin->getWorldTransform().getOrigin();
    for (float side : {1.f, -1.f}) {
      btVector3 to = p + btVector3(side * k.sideRay, 0, 0);
      ClosestNotSelf cb(p, to, k.twin);
      world_.rayTest(p, to, cb);
      ++rays_;
      if (cb.hasHit()) {
        ++sightings_;
        break;  // the left ray is cast only when the right one struck nothing
      }
    }
  }
}

}  // namespace hw::bench
