#pragma once
// The scene graph of one engine: owns the scene's root objects and the templates kept outside the
// scene (prefabs), creates, copies, moves, finds and destroys objects, and carries activation down
// the tree. Waking and stopping components is the scheduler's; this decides when.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace hw {

class Engine;
class Scheduler;
struct RefRemap;

class SceneGraph {
 public:
  SceneGraph(Engine& engine, Scheduler& scheduler) : engine_(engine), scheduler_(scheduler) {}
  SceneGraph(const SceneGraph&) = delete;
  SceneGraph& operator=(const SceneGraph&) = delete;

  GameObject* CreateObject(std::string name, GameObject* parent);
  // Copies the tree with its components' fields; references inside the tree point to the copy.
  // With a pose, the copy is placed there before it wakes.
  GameObject* Instantiate(const GameObject& original, GameObject* parent, const std::pair<Vec3, Quat>* pose);
  void Reparent(GameObject& child, GameObject* newParent);  // keeps local values

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* Find(std::string_view path) const;
  GameObject* FindActiveByName(std::string_view name) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  void SetActive(GameObject& o, bool active);
  void SetEnabled(Component& c, bool enabled);
  void OnAttached(Component& c);

  // Marks the target destroyed at once; it goes at the end of the frame (ProcessDestroys).
  void Destroy(Object* target);
  bool anyDestroyed() const { return anyDestroyed_; }
  void ProcessDestroys();

  // Every root destroyed now, with its closing calls.
  void DestroyAll();
  // Makes `newRoots` the scene (after DestroyAll) and wakes them in order.
  void AdoptScene(std::vector<std::unique_ptr<GameObject>> newRoots);
  // Keeps a template outside the scene; it never wakes. Returns it.
  GameObject* KeepTemplate(std::unique_ptr<GameObject> root);
  void DropTemplates() { templates_.clear(); }

 private:
  static GameObject::CoreState& State(GameObject& o) { return o.core(CoreAccess{}); }
  static Component::CoreState& State(Component& c) { return c.core(CoreAccess{}); }
  static void Subtree(GameObject& o, std::vector<GameObject*>& out) { o.CollectSubtree(CoreAccess{}, out); }
  void ActivateTree(GameObject& root);
  void DeactivateTree(GameObject& root);
  void CloseTree(GameObject& o);
  std::unique_ptr<GameObject> CopyTree(const GameObject& original, RefRemap& remap,
                                       std::vector<std::pair<const Component*, Component*>>& copies);
  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& o);

  Engine& engine_;
  Scheduler& scheduler_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  bool anyDestroyed_ = false;
};

}  // namespace hw
