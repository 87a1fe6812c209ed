#pragma once
// The world's broadphase: Bullet's axis sweep pairs the objects, and ray casts go through dynamic
// trees of our own, one for each kind of ray target (the layers of the object's colliders, and
// whether it is a trigger). A ray walks only the trees it could strike: a side ray on the default
// layer never visits the leaves of the traffic on theirs, and a ray that ignores triggers never
// visits a trigger's.
//
// A leaf left out this way is one the ray's filter would turn down anyway, so the candidates
// that reach the exact test, and the hit, are the ones one shared tree gives.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace hw::physics_detail {

class RayTreeBroadphase final : public bt32BitAxisSweep3 {
 public:
  RayTreeBroadphase();
  ~RayTreeBroadphase() override;
  RayTreeBroadphase(const RayTreeBroadphase&) = delete;
  RayTreeBroadphase& operator=(const RayTreeBroadphase&) = delete;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  // Bullet's own queries see every tree.
  void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;

  // The candidates of a ray that strikes colliders on `layerMask` only, and triggers only when
  // `triggers`: the leaves of the trees that hold such colliders.
  void RayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback, unsigned layerMask,
               bool triggers);

  int trees() const { return static_cast<int>(trees_.size()); }

 private:
  struct Kind {
    unsigned layers = 0;  // 0: no collider, nothing for a ray
    bool trigger = false;
    bool operator==(const Kind&) const = default;
  };
  struct Tree {
    Kind kind;
    btDbvt dbvt;
    bool moved = false;  // since the last tidying
  };
  static Kind KindOf(const btBroadphaseProxy* proxy);
  int TreeFor(const Kind& kind);  // its index, made when new
  void Insert(btBroadphaseProxy* proxy, const btDbvtVolume& box);
  void Remove(btBroadphaseProxy* proxy);
  // Layers are read live: after any layer change, objects move to the trees of their new layers.
  void RefileAfterLayerChanges();
  template <class F>
  void WalkRay(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback, F&& wanted);

  std::vector<std::unique_ptr<Tree>> trees_;
  btAlignedObjectArray<const btDbvtNode*> stack_;
  uint64_t layerChangesSeen_ = 0;
};

}  // namespace hw::physics_detail
