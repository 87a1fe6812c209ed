/*
 * Copies an engine physics world into plain Bullet and replays recorded frames in it, so both can
 * be measured on the same work. The constructor walks the engine's object array in order, twins
 * each object and turns its layers into group bits; PoseRecording walks the same array, so a
 * recorded pose finds its twin by index alone. Frame puts the recorded poses in place, pushes the
 * truck on its wheels, steps the world and casts the side rays, while the ray callback fills the
 * shared work counts. CountPairs advances the frame count those totals are divided by, so it must
 * follow each Frame exactly once.
 */
#include "BareLevelWorld.h"

#include "SweepBroadphase.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "level/CloseEncounter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/RayTreeBroadphase.h"
#include "platform/physics/detail/WorldImpl.h"

namespace hw::bench {

using physics_detail::ObjTag;

namespace {

// Used both for the wheel impulses and for the world step; with two different values the springs
// would push too hard or too softly for the time simulated.
constexpr float kDt = 0.02f;
// The engine's pair groups take the low five bits of a group; the ray-target kinds go above.
constexpr int kPairBits = 5;
// (1 << 5) - 1 = 31, so bits 0 to 4 belong to pairing and BitFor hands out bits from 5 upwards.
constexpr int kPairMask = (1 << kPairBits) - 1;

// Bullet's nearest-hit callback with its own group test, counting the leaves it is asked about
// and the ones it lets through to the exact test.
struct CountingClosest : btCollisionWorld::ClosestRayResultCallback {
  CountingClosest(const btVector3& from, const btVector3& to, int mask, LevelWork& w)
      : ClosestRayResultCallback(from, to), work(w) {
    // Bullet tests both directions: the object's group against the ray's mask, and the ray's group
    // against the object's mask. With all group bits set, the second half passes for any object
    // whose mask is not zero, so the ray's mask alone decides among those.
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = mask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Counted before the test, so rejected leaves are included.
    ++work.reached;
    bool test = ClosestRayResultCallback::needsCollision(proxy);
    work.exactTests += test;
    return test;
  }
  LevelWork& work;
};

// Turns Bullet's stored inverse inertia back into the inertia its constructor expects: 0.25 gives
// 4. An axis that cannot turn is stored as 0 and stays 0 instead of becoming infinite.
btVector3 InverseOr0(const btVector3& v) {
  btVector3 r(0, 0, 0);
  for (int i = 0; i < 3; ++i) r[i] = v[i] != 0 ? 1 / v[i] : 0;
  return r;
}

// Finds the first object whose tagged body has wheels, or null if there is none. The recording and
// the copy both choose their truck through this, so they agree as long as the engine world's
// objects stay the same between the two.
const btRigidBody* TruckOf(PhysicsWorld& engineWorld) {
  btCollisionObjectArray& objects = engineWorld.impl().world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const auto* tag = static_cast<const ObjTag*>(objects[i]->getUserPointer());
    if (tag && tag->body && !tag->body->wheels.empty()) return tag->body->body.get();
  }
  return nullptr;
}

}  // namespace

const char* NameOf(BareBroadphase b) { return b == BareBroadphase::AxisSweep ? "axis sweep" : "dbvt"; }

// The counts are unsigned, so the right-hand side must be an earlier reading of the same counters;
// otherwise the differences wrap round to huge values.
LevelWork LevelWork::operator-(const LevelWork& o) const {
  return {frames - o.frames, rays - o.rays,   reached - o.reached,
          exactTests - o.exactTests, pairs - o.pairs, touching - o.touching};
}

// Text beyond 255 characters is cut off, and with no frames counted every figure prints as 0.0.
std::string LevelWork::Line(const std::string& who) const {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "%s: per frame rays %.1f, leaves reached %.1f, exact ray tests %.1f, pairs %.1f, touching %.1f",
                who.c_str(), PerFrame(rays), PerFrame(reached), PerFrame(exactTests), PerFrame(pairs), PerFrame(touching));
  return buf;
}

void CountPairs(btBroadphaseInterface& broadphase, btDispatcher& dispatcher, LevelWork& work) {
  ++work.frames;
  work.pairs += static_cast<uint64_t>(broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
  // A manifold can outlast its contact, since it exists while the bounding boxes overlap; only
  // those holding at least one point count as touching.
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    work.touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
}

// Overwrites the three ray counts with the engine's running totals instead of adding to them. For
// the rays of a span, take a reading before it and subtract.
void ReadEngineRays(PhysicsWorld& world, LevelWork& work) {
  const physics_detail::RayWork& r = world.impl().rayWork;
  work.rays = r.rays;
  work.reached = r.reached;
  work.exactTests = r.exactTests;
}

void CountEnginePairs(PhysicsWorld& world, LevelWork& work) {
  CountPairs(*world.impl().broadphase, *world.impl().dispatcher, work);
}

// ---------------------------------------------------------------- recording

PoseRecording::PoseRecording(PhysicsWorld& engineWorld) : truckBody_(TruckOf(engineWorld)) {
  // The array's order fixes the order of poses within a frame. Build the recording and the bare
  // world from the same set of objects, or poses will land on the wrong twins.
  btCollisionObjectArray& objects = engineWorld.impl().world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (objects[i]->isKinematicObject()) kinematics_.push_back(objects[i]);
}

// Without a truck a placeholder is still stored, because frames() is the length of this list;
// truckAt then returns null, so the placeholder is not used.
void PoseRecording::BeforeFrame() {
  if (truckBody_)
    truck_.push_back({truckBody_->getWorldTransform(), truckBody_->getInterpolationWorldTransform(),
                      truckBody_->getLinearVelocity(), truckBody_->getAngularVelocity()});
  else
    truck_.push_back({btTransform::getIdentity(), btTransform::getIdentity(), btVector3(0, 0, 0), btVector3(0, 0, 0)});
}

// Poses lie in one flat list, one run per frame: with 3 kinematic objects, frame 2 starts at index
// 6. A skipped or repeated call would shift every later frame.
void PoseRecording::AfterFrame() {
  for (const btCollisionObject* k : kinematics_) poses_.push_back(k->getWorldTransform());
}

// ---------------------------------------------------------------- the bare world

namespace {

// The grid a heightfield was made with. Bullet keeps it in protected fields; a pointer to member
// named through a derived class reads them without changing the shape.
struct GroundGrid : btHeightfieldTerrainShape {
  static int Columns(const btHeightfieldTerrainShape& s) { return s.*(&GroundGrid::m_heightStickWidth); }
  static int Rows(const btHeightfieldTerrainShape& s) { return s.*(&GroundGrid::m_heightStickLength); }
  static btScalar Lowest(const btHeightfieldTerrainShape& s) { return s.*(&GroundGrid::m_minHeight); }
  static btScalar Highest(const btHeightfieldTerrainShape& s) { return s.*(&GroundGrid::m_maxHeight); }
  static PHY_ScalarType Type(const btHeightfieldTerrainShape& s) { return s.*(&GroundGrid::m_heightDataType); }
  static bool FlipQuadEdges(const btHeightfieldTerrainShape& s) { return s.*(&GroundGrid::m_flipQuadEdges); }
  static bool Diamond(const btHeightfieldTerrainShape& s) { return s.*(&GroundGrid::m_useDiamondSubdivision); }
  static bool ZigZag(const btHeightfieldTerrainShape& s) { return s.*(&GroundGrid::m_useZigzagSubdivision); }
};

}  // namespace

// Bullet's own heightfield (none of the engine's short cuts) over a copy of the same heights.
std::unique_ptr<btCollisionShape> BareLevelWorld::CopyGround(const btHeightfieldTerrainShape& ground) {
  // The samples are read as floats below, so any other storage type would be misread.
  if (GroundGrid::Type(ground) != PHY_FLOAT)
    throw std::runtime_error("bare world: a heightfield not of floats");
  int columns = GroundGrid::Columns(ground), rows = GroundGrid::Rows(ground);
  const auto* heights = reinterpret_cast<const float*>(ground.getHeightfieldRawData());
  // Each Data has its own allocation, so this reference and the pointers the shape keeps into it
  // stay valid when data_ grows.
  Data& data = *data_.emplace_back(std::make_unique<Data>());
  data.heights.assign(heights, heights + static_cast<size_t>(columns) * static_cast<size_t>(rows));
  // The height limits are carried over, not measured from the samples, because Bullet centres a
  // heightfield midway between them: with limits 0 and 10, a sample of 5 lies at the shape's
  // origin. Other limits would shift the ground up or down.
  auto copy = std::make_unique<btHeightfieldTerrainShape>(columns, rows, data.heights.data(), 1.f, GroundGrid::Lowest(ground),
                                                          GroundGrid::Highest(ground), ground.getUpAxis(), PHY_FLOAT,
                                                          GroundGrid::FlipQuadEdges(ground));
  copy->setUseDiamondSubdivision(GroundGrid::Diamond(ground));
  copy->setUseZigzagSubdivision(GroundGrid::ZigZag(ground));
  copy->setMargin(ground.getMargin());
  copy->setLocalScaling(ground.getLocalScaling());
  // Bullet builds the height ranges that let a ray skip whole chunks of the grid only on request.
  copy->buildAccelerator();
  return copy;
}

// A triangle mesh over copies of the same vertices and triangles, with its own tree.
std::unique_ptr<btCollisionShape> BareLevelWorld::CopyMesh(const btBvhTriangleMeshShape& mesh) {
  // Sub-parts are merged into one vertex list and one triangle list, so the copy has a single part
  // however many the source had.
  const btStridingMeshInterface& source = *mesh.getMeshInterface();
  Data& data = *data_.emplace_back(std::make_unique<Data>());
  for (int part = 0; part < source.getNumSubParts(); ++part) {
    const unsigned char *vertexBase, *indexBase;
    int vertices, stride, indexStride, triangles;
    PHY_ScalarType vertexType, indexType;
    source.getLockedReadOnlyVertexIndexBase(&vertexBase, vertices, vertexType, stride, &indexBase, indexStride,
                                            triangles, indexType, part);
    if (vertexType != PHY_FLOAT || indexType != PHY_INTEGER)
      throw std::runtime_error("bare world: a triangle mesh not of floats and ints");
    // Indices count from the start of their own part, so they are moved by the vertices already
    // stored: after a first part of 100 vertices, index 5 of the second becomes 105.
    auto first = static_cast<int>(data.vertices.size());
    for (int v = 0; v < vertices; ++v) {
      // The stride is in bytes and may exceed three floats, so the address is worked out in bytes
      // before the cast.
      const auto* p = reinterpret_cast<const float*>(vertexBase + static_cast<ptrdiff_t>(v) * stride);
      data.vertices.emplace_back(p[0], p[1], p[2]);
    }
    for (int t = 0; t < triangles; ++t) {
      const auto* i = reinterpret_cast<const int*>(indexBase + static_cast<ptrdiff_t>(t) * indexStride);
      for (int k = 0; k < 3; ++k) data.triangles.push_back(first + i[k]);
    }
    source.unLockReadOnlyVertexBase(part);
  }
  // Made only once both lists are complete, since it keeps raw pointers into them and further
  // growth could move their storage.
  data.mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(data.triangles.size() / 3), data.triangles.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(data.vertices.size()), &data.vertices[0][0], static_cast<int>(sizeof(btVector3)));
  auto copy = std::make_unique<btBvhTriangleMeshShape>(data.mesh.get(), true);
  copy->setMargin(mesh.getMargin());
  // The vertices were copied unscaled, so the scale has to be applied here.
  copy->setLocalScaling(mesh.getLocalScaling());
  return copy;
}

// Makes a new shape on every call, even for a source shape seen before. The returned pointer is
// borrowed: shapes_ owns the copy, and Bullet does not delete shapes.
btCollisionShape* BareLevelWorld::Copy(const btCollisionShape& shape) {
  std::unique_ptr<btCollisionShape> copy;
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const auto& box = static_cast<const btBoxShape&>(shape);
    auto b = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
    b->setMargin(box.getMargin());
    b->setLocalScaling(box.getLocalScaling());
    // Must come last, since setting the margin or the scale recomputes these dimensions. They
    // already include scale and exclude margin: half extent 1, scale 2 and margin 0.04 give 1.96,
    // which replaces whatever the unit box arrived at.
    b->setImplicitShapeDimensions(box.getImplicitShapeDimensions());
    copy = std::move(b);
  } else if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    auto c = std::make_unique<btCompoundShape>(true, compound.getNumChildShapes());
    // Children go through the same copying, so nested compounds work and each child is owned by
    // shapes_, not by its parent.
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      c->addChildShape(compound.getChildTransform(i), Copy(*compound.getChildShape(i)));
    copy = std::move(c);
  } else if (shape.getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
    copy = std::make_unique<btEmptyShape>();
  } else if (shape.getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
    copy = CopyGround(static_cast<const btHeightfieldTerrainShape&>(shape));
  } else if (shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    copy = CopyMesh(static_cast<const btBvhTriangleMeshShape&>(shape));
  } else {
    throw std::runtime_error("bare world: no copy for shape type " + std::to_string(shape.getShapeType()));
  }
  shapes_.push_back(std::move(copy));
  return shapes_.back().get();
}

// Equal kinds share a bit; a new one takes the next free bit. The first gets 5, the second 6 and
// the last possible one 31, which leaves room for 27 kinds.
int BareLevelWorld::BitFor(const Kind& kind) {
  auto it = kinds_.find(kind);
  if (it != kinds_.end()) return it->second;
  int bit = kPairBits + static_cast<int>(kinds_.size());
  if (bit > 31) throw std::runtime_error("bare world: more kinds of ray target than group bits");
  kinds_.emplace(kind, bit);
  return bit;
}

// Collects the bits of the kinds a ray may strike. It sees only kinds registered so far, so it
// must run after every object has been through BitFor. If layer 1 has a solid kind at bit 5 and a
// trigger kind at bit 6, asking for layer 1 without triggers gives 32. A kind with no layers never
// matches.
int BareLevelWorld::MaskFor(unsigned layerMask, bool triggers, bool truck) const {
  unsigned mask = 0;
  for (const auto& [kind, bit] : kinds_)
    if ((kind.layers & layerMask) && (triggers || !kind.trigger) && (truck || !kind.truck)) mask |= 1u << bit;
  return static_cast<int>(mask);
}

BareLevelWorld::BareLevelWorld(PhysicsWorld& engineWorld, BareBroadphase broadphase) {
  if (broadphase == BareBroadphase::AxisSweep)
    broadphase_ = std::make_unique<SweepBroadphase>();
  else
    broadphase_ = std::make_unique<btDbvtBroadphase>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, broadphase_.get(), &solver_, &config_);
  world_->setGravity(btVector3(0, -9.81f, 0));
  world_->setForceUpdateAllAabbs(false);
  const btRigidBody* engineTruck = TruckOf(engineWorld);
  std::unordered_map<const btCollisionObject*, btCollisionObject*> twins;
  std::vector<std::pair<btCollisionObject*, unsigned>> sideRays;  // twin, its car's layerMask
  btCollisionObjectArray& objects = engineWorld.impl().world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject* src = objects[i];
    const auto* tag = static_cast<const ObjTag*>(src->getUserPointer());
    const btRigidBody* srcBody = btRigidBody::upcast(src);
    bool kinematic = src->isKinematicObject();

    // An object without a tag keeps layers 0: it still takes part in pairing, but no ray mask made
    // by MaskFor includes it.
    Kind kind{0, false, src == engineTruck};
    if (tag && tag->single) {
      kind.layers = physics_detail::LayerBit(*tag->single);
      kind.trigger = tag->single->trigger;
    } else if (tag && tag->body) {
      for (const auto* cr : tag->body->children) kind.layers |= physics_detail::LayerBit(*cr);
      // Clearing the lowest set bit leaves something only when there were two or more: 4 & 3 is 0,
      // while 6 & 5 is 4. Such a body would be struck by rays meant for only one of its layers.
      if (kind.layers & (kind.layers - 1))
        throw std::runtime_error("bare world: a body with colliders on two layers, which one group bit cannot hold");
    }
    const btBroadphaseProxy* handle = src->getBroadphaseHandle();
    // Pair group 2 with a kind at bit 5 becomes 2 | 32 = 34.
    int group = (handle->m_collisionFilterGroup & kPairMask) | (1 << BitFor(kind));
    // Cut to the low five bits so that the kind bits in other objects' groups can never create a
    // pair.
    int pairMask = handle->m_collisionFilterMask & kPairMask;

    std::unique_ptr<btCollisionObject> twin;
    if (srcBody && !kinematic && srcBody->getInvMass() > 0) {
      btScalar mass = 1 / srcBody->getInvMass();
      // There is no motion state, so the start transform set below is what places the body.
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, Copy(*src->getCollisionShape()),
                                                    InverseOr0(srcBody->getInvInertiaDiagLocal()));
      info.m_friction = src->getFriction();
      info.m_restitution = src->getRestitution();
      info.m_startWorldTransform = src->getWorldTransform();
      auto body = std::make_unique<btRigidBody>(info);
      // Bullet would otherwise put a slow truck or other dynamic body to sleep and leave it out of
      // the step's work.
      body->setActivationState(DISABLE_DEACTIVATION);
      body->setLinearVelocity(srcBody->getLinearVelocity());
      if (src == engineTruck) {
        truck_ = body.get();
        // Brings wheel positions into the truck's frame: with an unturned truck at (10, 0, 0), a
        // wheel at (11, 0, 2) is mounted at (1, 0, 2).
        btTransform inverse = src->getWorldTransform().inverse();
        for (auto* cr : tag->body->wheels) {
          const WheelCollider& w = *cr->wheel;
          // A negative distance counts as no travel, and the radius below is at least 0.01, so the
          // wheel ray always has some length.
          float travel = std::max(w.suspensionDistance, 0.f);
          wheels_.push_back({inverse * physics_detail::ToBt(w.transform().position()),
                             travel + std::max(w.radius, 0.01f), travel, w.suspensionSpring, w.suspensionDamper});
        }
      }
      twin = std::move(body);
    } else {
      if (srcBody) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, Copy(*src->getCollisionShape()));
        twin = std::make_unique<btRigidBody>(info);
      } else {
        twin = std::make_unique<btCollisionObject>();
        twin->setCollisionShape(Copy(*src->getCollisionShape()));
      }
      // Replaces the flags Bullet set for a body of zero mass. This has to precede adding the
      // twin, because the world reads them to tell static and kinematic bodies from moving ones.
      twin->setCollisionFlags(src->getCollisionFlags());
      twin->setWorldTransform(src->getWorldTransform());
      twin->setInterpolationWorldTransform(src->getWorldTransform());
      if (kinematic) {
        // Only active objects get their bounds refreshed here, so a sleeping twin would be moved
        // while its box stayed behind.
        twin->setActivationState(DISABLE_DEACTIVATION);
        kinematic_.push_back({twin.get()});
        if (tag && tag->body)
          if (auto* encounter = tag->body->rb->gameObject()->GetComponent<CloseEncounter>()) {
            kinematic_.back().sideRay = encounter->hit_distance;
            // The mask has to wait until all kinds are known, so only the layers are noted for
            // now.
            sideRays.emplace_back(twin.get(), encounter->layerMask);
          }
      } else {
        twin->setActivationState(ISLAND_SLEEPING);  // static: the step leaves its bounds alone
      }
    }
    if (auto* body = btRigidBody::upcast(twin.get()))
      world_->addRigidBody(body, group, pairMask);
    else
      world_->addCollisionObject(twin.get(), group, pairMask);
    twins[src] = twin.get();
    owned_.push_back(std::move(twin));
  }
  // A trigger riding on a body never meets that body.
  for (int i = 0; i < objects.size(); ++i) {
    // Needs its own pass because an owner may come later in the array than its trigger. Bullet
    // keeps the ignore list per object, hence an entry on both.
    const auto* tag = static_cast<const ObjTag*>(objects[i]->getUserPointer());
    if (!tag || !tag->single || !tag->single->owner) continue;
    btCollisionObject* trigger = twins.at(objects[i]);
    btCollisionObject* body = twins.at(tag->single->owner->body.get());
    trigger->setIgnoreCollisionCheck(body, true);
    body->setIgnoreCollisionCheck(trigger, true);
  }
  // All objects now have their bits, so the ray masks can be made.
  wheelRayMask_ = MaskFor(~0u, false, false);
  for (Kinematic& k : kinematic_)
    for (auto& [twin, layerMask] : sideRays)
      if (twin == k.twin) k.sideRayMask = MaskFor(layerMask, engineWorld.queriesHitTriggers, true);
}

BareLevelWorld::~BareLevelWorld() {
  // Runs while the world still exists. The twins are destroyed before world_, being declared after
  // it, and it must not be left pointing at them.
  for (auto& o : owned_) world_->removeCollisionObject(o.get());
}

// The callback must have been made with the same two ends, since it works out the hit point from
// its own copies.
void BareLevelWorld::Cast(const btVector3& from, const btVector3& to, btCollisionWorld::ClosestRayResultCallback& cb) {
  world_->rayTest(from, to, cb);
  ++work_.rays;
}

// The truck's suspension: one ray per wheel, a spring and damper push where it strikes.
void BareLevelWorld::Wheels(float dt) {
  if (!truck_) return;
  const btTransform& t = truck_->getWorldTransform();
  // The truck's own up axis in world space, so the rays and pushes lean with it.
  btVector3 up = t.getBasis().getColumn(1);
  for (const Wheel& w : wheels_) {
    btVector3 top = t * w.mount;
    btVector3 bottom = top - up * w.length;
    CountingClosest cb(top, bottom, wheelRayMask_, work_);
    Cast(top, bottom, cb);
    if (!cb.hasHit()) continue;
    // How far the ray was cut short, limited to the travel. With length 0.7 and travel 0.3, a hit
    // at fraction 0.8 gives 0.14; one at 0.1 would give 0.63 and is held to 0.3.
    float compression = std::clamp(w.length * (1 - cb.m_closestHitFraction), 0.f, w.travel);
    btVector3 rel = cb.m_hitPointWorld - truck_->getCenterOfMassPosition();
    // Positive while the contact point moves down towards the ground, so the damper resists
    // compression and eases the push on rebound.
    float closing = -truck_->getVelocityInLocalPoint(rel).dot(up);
    // The ground can push but not pull. Spring 20000 at 0.14 gives 2800; damper 1500 while rising
    // at 2 takes away 3000, and the result of -200 becomes 0.
    float load = std::max(0.f, w.spring * compression + w.damper * closing);
    // Force times time. The velocity changes at once, so the next wheel's damper already feels
    // this push.
    truck_->applyImpulse(up * (load * dt), rel);
  }
}

// The frame number must lie below recording.frames(), and AfterFrame must have run for it.
void BareLevelWorld::Frame(const PoseRecording& recording, int frame) {
  const btTransform* poses = recording.kinematicPoses(frame);
  for (size_t i = 0; i < kinematic_.size(); ++i) kinematic_[i].twin->setWorldTransform(poses[i]);
  // Overwriting the truck's state keeps one frame's drift out of the next. It comes before Wheels,
  // whose rays start from this pose and whose pushes would otherwise be wiped out.
  if (const PoseRecording::BodyState* s = recording.truckAt(frame); s && truck_) {
    truck_->setWorldTransform(s->pose);
    truck_->setInterpolationWorldTransform(s->interpolated);
    truck_->setLinearVelocity(s->velocity);
    truck_->setAngularVelocity(s->angular);
  }
  Wheels(kDt);
  // With zero substeps Bullet takes one step of exactly the given length instead of saving up time
  // for fixed steps.
  world_->stepSimulation(kDt, 0, kDt);
  for (const Kinematic& k : kinematic_) {
    if (k.sideRay <= 0) continue;
    btVector3 p = k.twin->getWorldTransform().getOrigin();
    for (float side : {1.f, -1.f}) {
      // The sides are taken along the world's x axis, whichever way the car faces.
      btVector3 to = p + btVector3(side * k.sideRay, 0, 0);
      CountingClosest cb(p, to, k.sideRayMask, work_);
      Cast(p, to, cb);
      if (cb.hasHit()) break;  // the left ray is cast only when the right one struck nothing
    }
  }
}

// The bench:: prefix is needed because inside the class the plain name finds this member, not the
// free function.
void BareLevelWorld::CountPairs() { bench::CountPairs(*broadphase_, dispatcher_, work_); }

}  // namespace hw::bench
