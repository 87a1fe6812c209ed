#pragma once
// Bullet's axis sweep broadphase as the engine's world used it before it kept its own ray trees:
// with its ray tree (a dbvt inside it) kept tidy. Bare Bullet gets it as the engine had it.
#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace hw::bench {

// The axis sweep pairs objects; a dbvt inside it answers ray casts. Bullet tidies a dbvt only in
// its own broadphase's pair pass, which the sweep never runs, so as traffic moves the ray tree
// grows lopsided. Each pair pass gives it the incremental tidying that pass would (at its rate).
// Its bounds hold far more than any playable area, its room far more objects than a level has.
class SweepBroadphase final : public bt32BitAxisSweep3 {
 public:
  static constexpr unsigned kMaxObjects = 65536;
  SweepBroadphase() : bt32BitAxisSweep3(btVector3(-20000, -5000, -20000), btVector3(20000, 5000, 20000), kMaxObjects) {}
  void calculateOverlappingPairs(btDispatcher* dispatcher) override {
    bt32BitAxisSweep3::calculateOverlappingPairs(dispatcher);
    if (!m_raycastAccelerator) return;
    btDbvt& tree = m_raycastAccelerator->m_sets[0];
    tree.optimizeIncremental(1 + tree.m_leaves * m_raycastAccelerator->m_dupdates / 100);
  }
};

}  // namespace hw::bench
