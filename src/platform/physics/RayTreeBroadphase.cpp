#include "platform/physics/detail/RayTreeBroadphase.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/detail/WorldImpl.h"

namespace hw::physics_detail {

namespace {

// The sweep's bounds hold far more than any playable area, its room far more objects than a
// level has. Its own ray tree is left out: the trees here answer rays.
constexpr unsigned kMaxObjects = 65536;

// A moving object's leaf is stretched a few steps ahead of its motion, so traffic driving along
// its lane is filed again every few steps rather than every step. A wider leaf only brings its
// object to a ray's filter a little more often; the exact test decides what is struck.
constexpr btScalar kStepsAhead = 4;
constexpr btScalar kLeafMargin = btScalar(0.05);

ObjTag* TagOf(const btBroadphaseProxy* proxy) {
  auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return obj ? static_cast<ObjTag*>(obj->getUserPointer()) : nullptr;
}

struct Collect : btDbvt::ICollide {
  std::vector<btBroadphaseProxy*>& out;
  explicit Collect(std::vector<btBroadphaseProxy*>& o) : out(o) {}
  void Process(const btDbvtNode* leaf) override { out.push_back(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

struct RayLeaves : btDbvt::ICollide {
  btBroadphaseRayCallback& callback;
  explicit RayLeaves(btBroadphaseRayCallback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

struct AabbLeaves : btDbvt::ICollide {
  btBroadphaseAabbCallback& callback;
  explicit AabbLeaves(btBroadphaseAabbCallback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

}  // namespace

RayTreeBroadphase::RayTreeBroadphase()
    : bt32BitAxisSweep3(btVector3(-20000, -5000, -20000), btVector3(20000, 5000, 20000), kMaxObjects, nullptr, true),
      layerChangesSeen_(GameObject::layerChanges()) {}

RayTreeBroadphase::~RayTreeBroadphase() = default;

RayTreeBroadphase::Kind RayTreeBroadphase::KindOf(const btBroadphaseProxy* proxy) {
  Kind k;
  const ObjTag* tag = TagOf(proxy);
  if (!tag) return k;
  if (tag->single) {
    k.layers = LayerBit(*tag->single);
    k.trigger = tag->single->trigger;
  } else if (tag->body) {
    for (const ColliderRec* cr : tag->body->children) k.layers |= LayerBit(*cr);
  }
  return k;
}

int RayTreeBroadphase::TreeFor(const Kind& kind) {
  for (size_t i = 0; i < trees_.size(); ++i)
    if (trees_[i]->kind == kind) return static_cast<int>(i);
  trees_.push_back(std::make_unique<Tree>());
  trees_.back()->kind = kind;
  return static_cast<int>(trees_.size() - 1);
}

void RayTreeBroadphase::Insert(btBroadphaseProxy* proxy, const btDbvtVolume& box) {
  ObjTag* tag = TagOf(proxy);
  if (!tag) return;
  Kind kind = KindOf(proxy);
  if (kind.layers == 0) return;  // no collider: no ray strikes it
  tag->rayTree = TreeFor(kind);
  Tree& tree = *trees_[static_cast<size_t>(tag->rayTree)];
  tag->rayLeaf = tree.dbvt.insert(box, proxy);
  tree.moved = true;
}

void RayTreeBroadphase::Remove(btBroadphaseProxy* proxy) {
  ObjTag* tag = TagOf(proxy);
  if (!tag || !tag->rayLeaf) return;
  Tree& tree = *trees_[static_cast<size_t>(tag->rayTree)];
  tree.dbvt.remove(tag->rayLeaf);
  tree.moved = true;
  tag->rayLeaf = nullptr;
  tag->rayTree = -1;
}

btBroadphaseProxy* RayTreeBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
  btBroadphaseProxy* proxy = bt32BitAxisSweep3::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                            collisionFilterMask, dispatcher);
  Insert(proxy, btDbvtVolume::FromMM(aabbMin, aabbMax));
  return proxy;
}

void RayTreeBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  Remove(proxy);
  bt32BitAxisSweep3::destroyProxy(proxy, dispatcher);
}

void RayTreeBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
  btVector3 moved = aabbMin - proxy->m_aabbMin;
  bt32BitAxisSweep3::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  ObjTag* tag = TagOf(proxy);
  if (!tag || !tag->rayLeaf) return;
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  btDbvtNode* leaf = tag->rayLeaf;
  if (leaf->volume.Contain(box)) return;
  Tree& tree = *trees_[static_cast<size_t>(tag->rayTree)];
  tree.moved = true;
  // A jump further than the object is wide (a teleport, a car back at its lane's start) gets its
  // own box only; a step of driving gets the box stretched ahead of it.
  btVector3 size = aabbMax - aabbMin;
  bool jumped = std::abs(moved.x()) > size.x() || std::abs(moved.y()) > size.y() || std::abs(moved.z()) > size.z();
  if (jumped)
    tree.dbvt.update(leaf, box);
  else
    tree.dbvt.update(leaf, box, moved * kStepsAhead, kLeafMargin);
}

void RayTreeBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  bt32BitAxisSweep3::calculateOverlappingPairs(dispatcher);
  // Bullet tidies a dbvt in its own broadphase's pair pass; these trees get the same pass.
  for (auto& t : trees_)
    if (std::exchange(t->moved, false)) t->dbvt.optimizeIncremental(1);
}

void RayTreeBroadphase::RefileAfterLayerChanges() {
  uint64_t changes = GameObject::layerChanges();
  if (changes == layerChangesSeen_) return;
  layerChangesSeen_ = changes;
  std::vector<btBroadphaseProxy*> misfiled;
  for (auto& t : trees_) {
    if (!t->dbvt.m_root) continue;
    std::vector<btBroadphaseProxy*> leaves;
    Collect collect(leaves);
    btDbvt::enumLeaves(t->dbvt.m_root, collect);
    for (btBroadphaseProxy* p : leaves)
      if (!(KindOf(p) == t->kind)) misfiled.push_back(p);
  }
  for (btBroadphaseProxy* p : misfiled) {
    btDbvtVolume box = TagOf(p)->rayLeaf->volume;
    Remove(p);
    Insert(p, box);
  }
}

template <class F>
void RayTreeBroadphase::WalkRay(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                                F&& wanted) {
  RayLeaves leaves(callback);
  for (auto& t : trees_) {
    if (!wanted(t->kind) || !t->dbvt.m_root) continue;
    t->dbvt.rayTestInternal(t->dbvt.m_root, from, to, callback.m_rayDirectionInverse, callback.m_signs,
                            callback.m_lambda_max, btVector3(0, 0, 0), btVector3(0, 0, 0), stack_, leaves);
  }
}

void RayTreeBroadphase::RayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                                unsigned layerMask, bool triggers) {
  RefileAfterLayerChanges();
  WalkRay(from, to, callback, [&](const Kind& k) { return (k.layers & layerMask) && (triggers || !k.trigger); });
}

void RayTreeBroadphase::rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                                const btVector3&, const btVector3&) {
  WalkRay(from, to, callback, [](const Kind&) { return true; });
}

void RayTreeBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  AabbLeaves leaves(callback);
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  for (auto& t : trees_)
    if (t->dbvt.m_root) t->dbvt.collideTV(t->dbvt.m_root, box, leaves);
}

}  // namespace hw::physics_detail
