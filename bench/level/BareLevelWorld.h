#pragma once
// The level's physics in bare Bullet: every object of the engine's world copied into a plain
// btDiscreteDynamicsWorld (with copies of its shapes), doing the same per-frame work with no
// engine around it. The kinematic objects (traffic, triggers riding on bodies) take the poses the
// engine gave them frame by frame and the truck starts each frame where the engine's did; the
// truck casts its wheel rays and is pushed by its springs, the world steps once, and each traffic
// car casts its side rays (right, then left on a miss).
//
// The filters are the engine's, written as a game on bare Bullet writes them, in the broadphase
// groups: each object's m_collisionFilterGroup holds its pair group and mask as the engine set
// them (the low five bits: which kinds of objects are paired at all) and one bit above those for
// its kind of ray target (its layers, whether it is a trigger, whether it is the truck); each
// ray's m_collisionFilterMask holds the kinds of target it may strike (the wheels: every layer,
// no triggers, not their own truck; the side rays: the car's layerMask, triggers as the engine's
// world says). So Bullet's own group test rejects, before any exact test, what the engine's ray
// filter rejects. Both sides count their rays, the broadphase leaves the rays reached, the exact
// ray tests run on the leaves that passed the filter, and the pairs.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

class btHeightfieldTerrainShape;

namespace hw {
class PhysicsWorld;
}

namespace hw::bench {

enum class BareBroadphase { AxisSweep, Dbvt };
const char* NameOf(BareBroadphase b);

// The work a world did over some frames, counted alike on both sides.
struct LevelWork {
  uint64_t frames = 0;
  uint64_t rays = 0;        // rays cast
  uint64_t reached = 0;     // broadphase leaves the rays' traversal reached
  uint64_t exactTests = 0;  // exact ray tests run on the leaves that passed the filter
  uint64_t pairs = 0;       // overlapping broadphase pairs after each frame
  uint64_t touching = 0;    // pairs with contact points after each frame

  LevelWork operator-(const LevelWork& o) const;
  double PerFrame(uint64_t v) const { return frames ? static_cast<double>(v) / static_cast<double>(frames) : 0.0; }
  // "<who>: per frame rays …, leaves reached …, exact ray tests …, pairs …, touching …"
  std::string Line(const std::string& who) const;
};

// Adds the pairs of one frame (counted after it) to `work`.
void CountPairs(btBroadphaseInterface& broadphase, btDispatcher& dispatcher, LevelWork& work);
// The engine world's ray counts so far into `work` (its pairs are counted frame by frame).
void ReadEngineRays(PhysicsWorld& world, LevelWork& work);
void CountEnginePairs(PhysicsWorld& world, LevelWork& work);

// The engine's kinematic poses, frame by frame, and its truck at the start of every frame.
class PoseRecording {
 public:
  explicit PoseRecording(PhysicsWorld& engineWorld);
  // Around each engine frame.
  void BeforeFrame();
  void AfterFrame();
  int frames() const { return static_cast<int>(truck_.size()); }

  struct BodyState {
    btTransform pose, interpolated;  // the step's swept box spans both
    btVector3 velocity, angular;
  };
  const btTransform* kinematicPoses(int frame) const { return poses_.data() + kinematics_.size() * static_cast<size_t>(frame); }
  const BodyState* truckAt(int frame) const { return truckBody_ ? &truck_[static_cast<size_t>(frame)] : nullptr; }

 private:
  std::vector<const btCollisionObject*> kinematics_;
  const btRigidBody* truckBody_ = nullptr;
  std::vector<btTransform> poses_;
  std::vector<BodyState> truck_;
};

class BareLevelWorld {
 public:
  // Static objects sleep and only moved bounds are refreshed, as the engine sets its world.
  // Throws for a shape it cannot copy (boxes, compounds, heightfields and triangle meshes only), or for a
  // world whose filters bare Bullet's group bits cannot hold.
  BareLevelWorld(PhysicsWorld& engineWorld, BareBroadphase broadphase);
  ~BareLevelWorld();
  BareLevelWorld(const BareLevelWorld&) = delete;
  BareLevelWorld& operator=(const BareLevelWorld&) = delete;

  // One 1/50 s frame with the poses the recording holds for `frame`.
  void Frame(const PoseRecording& recording, int frame);
  // Adds this frame's pairs to work() (outside any timing).
  void CountPairs();

  int objects() const { return world_->getNumCollisionObjects(); }
  const LevelWork& work() const { return work_; }

 private:
  struct Wheel {
    btVector3 mount;  // in the truck's body frame
    float length, travel, spring, damper;
  };
  struct Kinematic {
    btCollisionObject* twin;
    int sideRayMask = 0;  // traffic: the kinds its side rays strike
    float sideRay = 0.f;  // traffic: length of its side rays; 0: none
  };
  // One bit per kind of ray target: layers, trigger, the truck.
  struct Kind {
    unsigned layers;
    bool trigger, truck;
    auto operator<=>(const Kind&) const = default;
  };
  int BitFor(const Kind& kind);
  int MaskFor(unsigned layerMask, bool triggers, bool truck) const;
  btCollisionShape* Copy(const btCollisionShape& shape);
  std::unique_ptr<btCollisionShape> CopyGround(const btHeightfieldTerrainShape& ground);
  std::unique_ptr<btCollisionShape> CopyMesh(const btBvhTriangleMeshShape& mesh);
  void Wheels(float dt);
  void Cast(const btVector3& from, const btVector3& to, btCollisionWorld::ClosestRayResultCallback& cb);

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::map<Kind, int> kinds_;
  // What Bullet reads in place under a copied heightfield or triangle mesh.
  struct Data {
    std::vector<float> heights;
    std::vector<btVector3> vertices;
    std::vector<int> triangles;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
  };
  std::vector<std::unique_ptr<Data>> data_;  // declared before the shapes, so it outlives them
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> owned_;
  std::vector<Kinematic> kinematic_;
  btRigidBody* truck_ = nullptr;
  int wheelRayMask_ = 0;
  std::vector<Wheel> wheels_;
  LevelWork work_;
};

}  // namespace hw::bench
