#pragma once
// A node of the scene graph: name, tag, layer, active flag, one Transform, children and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace hw {

class Engine;
struct TypeInfo;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31; out of range is clamped
  // Counts layer changes of every object in the process: whoever files objects by layer (the
  // physics world's ray trees) looks again when it moved.
  static uint64_t layerChanges();
  bool CompareTag(std::string_view t) const { return tag == t; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }

  bool activeSelf() const { return core_.activeSelf; }
  bool ActiveInHierarchy() const { return core_.activeInHierarchy; }
  // Waking, enabling and disabling happen inside this call, before it returns.
  void SetActive(bool active);

  GameObject* parent() const { return core_.parent; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return core_.children; }
  GameObject* Find(std::string_view path) const;  // "A/B": descendants by names; "" is this object
  std::string Path() const;                        // names from the scene root, joined by '/'
  bool IsDescendantOf(const GameObject* ancestor) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return core_.components; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Self first, then children depth-first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Adds a component; on an active object it wakes and enables before this returns.
  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);

  // The engine core's record of this object (see CoreAccess.h).
  struct CoreState {
    bool activeSelf = true;
    bool activeInHierarchy = false;  // kept by the scene graph; false until the object is woken
    bool destroying = false;
    bool detached = true;  // templates and trees being loaded are outside the scene and never wake
    GameObject* parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
  };
  CoreState& core(CoreAccess) { return core_; }
  const CoreState& core(CoreAccess) const { return core_; }
  // Takes `child` as this object's last child.
  void AdoptChild(CoreAccess, std::unique_ptr<GameObject> child);
  // This object and every descendant, depth-first.
  void CollectSubtree(CoreAccess, std::vector<GameObject*>& out);

 private:
  Component* Attach(std::unique_ptr<Component> c, const TypeInfo* type, uint8_t hooks, int order);

  Engine* engine_;
  int layer_ = 0;
  CoreState core_;
  Transform transform_;
};

template <class T>
T* GameObject::GetComponent() const {
  if constexpr (std::is_same_v<T, Transform>) {
    return const_cast<Transform*>(&transform_);
  } else {
    for (auto& c : core_.components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  if constexpr (std::is_base_of_v<T, Transform>) out.push_back(const_cast<Transform*>(&transform_));
  for (auto& c : core_.components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !core_.activeInHierarchy) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : core_.children)
    if (child->IsAlive())
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !core_.activeInHierarchy) return out;
  for (auto* t : GetComponents<T>()) out.push_back(t);
  for (auto& child : core_.children)
    if (child->IsAlive())
      for (auto* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(Attach(std::make_unique<T>(), nullptr, HooksOf<T>(), T::kExecutionOrder));
}

}  // namespace hw
