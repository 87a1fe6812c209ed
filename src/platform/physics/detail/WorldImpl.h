#pragma once
// Inside the physics world: the Bullet objects behind each body and collider. Only this folder's
// .cpp files include this header.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hw {
class Collider;
class Component;
class Engine;
class GameObject;
class PhysicsWorld;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace hw

namespace hw::physics_detail {

struct BodyRec;
struct ColliderRec;

// Broadphase groups: which kinds of objects are paired at all (see CanPair in PhysicsWorld.cpp).
enum Group : int {
  kGroupDynamic = 1,
  kGroupKinematic = 2,
  kGroupStatic = 4,
  kGroupStaticTrigger = 8,
  kGroupBodyTrigger = 16,
};

// Stored in every Bullet object's user pointer: either a body (its compound's children are
// colliders by index) or a single collider (static colliders and triggers).
struct ObjTag {
  BodyRec* body = nullptr;
  ColliderRec* single = nullptr;
  // Its leaf in the broadphase's ray trees (RayTreeBroadphase.h); none while out of the world.
  int rayTree = -1;
  btDbvtNode* rayLeaf = nullptr;
};

struct ColliderRec {
  Collider* collider = nullptr;
  WheelCollider* wheel = nullptr;  // set for wheels, which have no Bullet shape
  uint64_t id = 0;
  BodyRec* owner = nullptr;
  std::unique_ptr<btCollisionShape> shape;    // null for wheels and empty meshes
  std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers
  ObjTag tag;
  // Mesh and heightfield data that Bullet reads in place.
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<btVector3> meshVerts;
  std::vector<int> meshTris;
  std::vector<float> heights;
  btTransform shapeOffset = btTransform::getIdentity();  // shape frame inside the collider object
  btTransform localInBody = btTransform::getIdentity();  // for body children and body triggers
  uint64_t versionSum = 0;  // body children: counted up to the body's object only
  Vec3 builtScale{1.f};
  bool trigger = false;
};

struct BodyRec {
  Rigidbody* rb = nullptr;
  uint64_t id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  bool usesCompound = true;  // false: the body's shape is its one child's, on the body frame
  btEmptyShape emptyShape;
  std::vector<ColliderRec*> children;  // compound child index -> collider
  std::vector<ColliderRec*> triggers;  // trigger colliders riding on this body
  std::vector<ColliderRec*> wheels;
  ObjTag tag;
  // Settings as last applied to Bullet.
  float mass = -1.f;
  bool kinematic = false;
  bool gravity = true;
  Vec3 com{0.f};
  bool inWorld = false;
  // Pose tracking.
  uint64_t versionSum = 0;
  Vec3 lastPos{0.f};
  Quat lastRot{1.f, 0.f, 0.f, 0.f};
  // lastPos and lastRot are the transform's position() and rotation() as of versionSum (false
  // after MovePosition/MoveRotation, which keep the pose asked for).
  bool lastPoseRead = false;
  Vec3 kinematicVelocity{0.f};
  Vec3 kinematicAngular{0.f};
  Vec3 preStepVelocity{0.f};
  int depth = 0;
  bool childrenDirty = true;
};

struct PairKey {
  uint64_t a = 0, b = 0;  // collider ids, a < b
  auto operator<=>(const PairKey&) const = default;
};

struct PairState {
  Ref<Collider> a, b;
  Collider* rawA = nullptr;  // for the exit of a collider that is being destroyed
  Collider* rawB = nullptr;
  bool trigger = false;
};

// The ray work done so far, for the benchmarks that set it beside bare Bullet's: rays cast,
// broadphase leaves the rays reached, and the exact ray tests run on leaves that passed the filter.
struct RayWork {
  uint64_t rays = 0;
  uint64_t reached = 0;
  uint64_t exactTests = 0;
};

class RayTreeBroadphase;

struct WorldImpl {
  explicit WorldImpl(PhysicsWorld& owner);
  ~WorldImpl();

  PhysicsWorld& owner;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<RayTreeBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  uint64_t nextId = 0;
  std::map<uint64_t, std::unique_ptr<BodyRec>> bodies;        // by id: a fixed, creation order
  std::map<uint64_t, std::unique_ptr<ColliderRec>> colliders;  // by id
  // The colliders each step looks at for moves of static ones: all but those fixed in place, in
  // id order; made again after a collider comes or goes.
  std::vector<ColliderRec*> watched;
  bool watchedStale = true;
  std::vector<BodyRec*> bodiesByDepth;                          // parents before children
  bool bodyOrderDirty = true;
  std::map<PairKey, PairState> pairs;  // contacts as of the latest step
  float lastDt = 0.02f;
  bool dispatching = false;
  // Numbers each PushPoses. An object whose bounds PushPoses refreshed, with nothing moving it
  // before the step's own bounds pass, carries that number in its user index 3: the pass skips it.
  int poseSyncMark = 0;
  mutable RayWork rayWork;

  // Homing and building (PhysicsWorld.cpp).
  BodyRec* OwnerFor(Collider& c) const;
  void AttachCollider(ColliderRec& cr);
  void DetachCollider(ColliderRec& cr);
  void RebuildBody(BodyRec& br);
  void AddBodyToWorld(BodyRec& br);
  void RemoveBodyFromWorld(BodyRec& br);
  void ApplyBodySettings(BodyRec& br, bool force);
  void PushPoses(float dt);
  void PullPoses();
  void RefreshBodyOrder();
  // Removal of a collider from every pair, with exits for its trigger pairs (ContactEvents.cpp).
  void DropPairsOf(uint64_t colliderId);
  void CollectAndDispatch();
  void StepWheels(BodyRec& br, float dt);  // WheelSolver.cpp
  ColliderRec* Resolve(const ObjTag* tag, int childIndex) const;
};

// Shapes (ShapeBuilder.cpp): builds cr.shape and cr.shapeOffset for the collider's fields and
// the given world scale. Returns false for a collider without a shape.
bool BuildShape(ColliderRec& cr, const Vec3& scale);

// Conversions.
inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// The collider's layer as a mask bit, read live: a layer change needs no refresh.
unsigned LayerBit(const ColliderRec& cr);

// Sum of the transform versions from `t` up to the root: changes whenever the world pose may have.
uint64_t VersionSum(const Transform& t);
// The same from `t` up to, not including, `stop`: changes when `t` moves relative to `stop`.
uint64_t VersionSumBelow(const Transform& t, const Transform* stop);

// Calls a component's event hook through the engine's call gate: what it throws is logged.
void DeliverSafely(Component& c, const char* hook, const std::function<void()>& fn);

// The receivers of an event for a collider: its object and, when different, its body's object.
void ForEachReceiver(Collider& c, const std::function<void(Component&)>& fn);

}  // namespace hw::physics_detail
