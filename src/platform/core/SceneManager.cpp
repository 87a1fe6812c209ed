/*
 * Turns scene and prefab requests into loads and hands good results to the SceneGraph. A scene
 * load, immediate or pending, ends in SwapInLoaded, which reports a failure or lets SwapIn replace
 * the scene. Prefabs go to the graph as templates, with a Ref kept under the path.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneGraph.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Scheduler.h"

namespace hw {

std::string SceneManager::ScenePath(const std::string& name) const { return "scenes/" + name + ".json"; }

void SceneManager::LoadPending() {
  if (!hasPending_) return;
  // Cleared, and the name moved out, before loading: waking the new scene may call LoadScene
  // again, and that request must survive until the next call.
  hasPending_ = false;
  std::string name = std::move(pending_);
  if (!LoadSceneNow(name, nullptr)) {
    ++failedLoads_;
    lastFailed_ = name;
  }
}

bool SceneManager::LoadSceneNow(const std::string& name, std::string* error) {
  SceneLoader loader(engine_);
  return SwapInLoaded(loader.LoadAsset(ScenePath(name)), name, error);
}

bool SceneManager::LoadSceneFile(const std::string& path, const std::string& sceneName, std::string* error) {
  SceneLoader loader(engine_);
  return SwapInLoaded(loader.LoadFile(path), sceneName, error);
}

bool SceneManager::SwapInLoaded(LoadResult&& result, const std::string& sceneName, std::string* error) {
  if (!result.ok()) {
    Debug::LogError("scene not loaded: " + result.error);
    if (error) *error = result.error;
    return false;
  }
  SwapIn(std::move(result.roots), sceneName);
  return true;
}

void SceneManager::SwapIn(std::vector<std::unique_ptr<GameObject>> newRoots, const std::string& name) {
  graph_.DestroyAll();
  // Has to come before AdoptScene, since waking the new scene queues its own starts.
  scheduler_.ForgetStarts();
  sceneName_ = name;
  changed_(name);
  graph_.AdoptScene(std::move(newRoots));
}

GameObject* SceneManager::LoadPrefab(const std::string& path, std::string* error) {
  // A Ref goes empty once its template is destroyed, as by DropTemplates; such an entry is skipped
  // here and replaced below.
  for (auto& [p, obj] : prefabs_)
    if (p == path && obj) return obj.get();
  SceneLoader loader(engine_);
  auto result = loader.LoadPrefabAsset(path);
  if (!result.ok()) {
    Debug::LogError("prefab not loaded: " + result.error);
    if (error) *error = result.error;
    return nullptr;
  }
  GameObject* raw = graph_.KeepTemplate(std::move(result.roots.front()));
  std::erase_if(prefabs_, [&path](auto& e) { return e.first == path; });
  prefabs_.emplace_back(path, Ref<GameObject>(raw));
  return raw;
}

}  // namespace hw
