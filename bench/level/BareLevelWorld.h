#pragma once
// The level's physics in bare Bullet: every object of the engine's world copied into a plain
// btDiscreteDynamicsWorld (with copies of its shapes), doing the same per-frame work with no
// engine around it: the kinematic objects (traffic, triggers riding on bodies) take the poses the
// engine gave them frame by frame, the truck casts its wheel rays and is pushed by its springs,
// the world steps once, and each traffic car casts its side rays (right, then left on a miss).
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace hw {
class PhysicsWorld;
}

namespace hw::bench {

class BareLevelWorld {
 public:
  // Tuned: static objects sleep and only moved bounds are refreshed (as the engine does);
  // otherwise Bullet's defaults, where the step refreshes every object's bounds. Throws for a
  // shape it cannot copy (the level has boxes and compounds of boxes only).
  BareLevelWorld(PhysicsWorld& engineWorld, bool tuned);
  ~BareLevelWorld();
  BareLevelWorld(const BareLevelWorld&) = delete;
  BareLevelWorld& operator=(const BareLevelWorld&) = delete;

  // The kinematic objects of an engine world, in the order Frame() takes their poses.
  static std::vector<const btCollisionObject*> KinematicsOf(PhysicsWorld& engineWorld);
  static void Record(const std::vector<const btCollisionObject*>& kinematics, std::vector<btTransform>& poses);
  // One 1/50 s frame with the kinematic poses Record() gave for that frame.
  void Frame(const btTransform* kinematicPoses);

  int objects() const { return world_.getNumCollisionObjects(); }
  int kinematics() const { return static_cast<int>(kinematic_.size()); }
  int rays() const { return rays_; }
  int sightings() const { return sightings_; }

 private:
  struct Wheel {
    btVector3 mount;  // in the truck's body frame
    float length, travel, spring, damper;
  };
  struct Kinematic {
    btCollisionObject* twin;
    float sideRay = 0.f;              // traffic: length of its side rays; 0: none
  };
  void Wheels(float dt);

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  btCollisionShape* Copy(const btCollisionShape& shape);

  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> owned_;
  std::vector<Kinematic> kinematic_;
  btRigidBody* truck_ = nullptr;
  std::vector<Wheel> wheels_;
  int rays_ = 0;
  int sightings_ = 0;
};

}  // namespace hw::bench
