#pragma once
// Scenes and prefabs of one engine: loads a scene file into a detached tree and swaps it in only
// when the whole file is good (the running scene is untouched otherwise), runs a scene change
// asked for during the frame at its end, and keeps prefab templates, cached by path.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace hw {

class Engine;
class GameObject;
class SceneGraph;
struct LoadResult;
class Scheduler;

class SceneManager {
 public:
  // `changed` runs after the old scene's objects are gone and before the new scene wakes.
  SceneManager(Engine& engine, SceneGraph& graph, Scheduler& scheduler,
               std::function<void(const std::string&)> changed)
      : engine_(engine), graph_(graph), scheduler_(scheduler), changed_(std::move(changed)) {}
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void LoadScene(std::string name) {
    pending_ = std::move(name);
    hasPending_ = true;
  }
  // The scene asked for with LoadScene, if any (end of frame).
  void LoadPending();
  bool LoadSceneNow(const std::string& name, std::string* error);
  bool LoadSceneFile(const std::string& path, const std::string& sceneName, std::string* error);
  const std::string& sceneName() const { return sceneName_; }
  // Scene changes asked for by LoadScene that did not load, and the name of the last one.
  uint64_t failedLoads() const { return failedLoads_; }
  const std::string& lastFailedScene() const { return lastFailed_; }
  std::string ScenePath(const std::string& name) const;
  GameObject* LoadPrefab(const std::string& path, std::string* error);

 private:
  bool SwapInLoaded(LoadResult&& result, const std::string& sceneName, std::string* error);
  void SwapIn(std::vector<std::unique_ptr<GameObject>> newRoots, const std::string& name);

  Engine& engine_;
  SceneGraph& graph_;
  Scheduler& scheduler_;
  std::function<void(const std::string&)> changed_;
  std::string sceneName_;
  std::string pending_;
  bool hasPending_ = false;
  uint64_t failedLoads_ = 0;
  std::string lastFailed_;
  std::vector<std::pair<std::string, Ref<GameObject>>> prefabs_;
};

}  // namespace hw
