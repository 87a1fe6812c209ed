#pragma once
// The key to the engine core's own interface of GameObject and Component: their tree links and
// lifecycle state, which the scene graph, the scheduler, the scene manager and the scene loader
// keep up to date. Only those pieces can make a key, so game code reaches objects and components
// through their public surface alone, and neither class lists the engine's parts as friends.
namespace hw {

class CoreAccess {
 private:
  CoreAccess() = default;
  friend class GameObject;
  friend class SceneGraph;
  friend class SceneLoader;
  friend class SceneManager;
  friend class Scheduler;
};

}  // namespace hw
