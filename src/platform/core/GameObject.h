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

  bool activeSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Waking, enabling and disabling happen inside this call, before it returns.
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* Find(std::string_view path) const;  // "A/B": descendants by names; "" is this object
  std::string Path() const;                        // names from the scene root, joined by '/'
  bool IsDescendantOf(const GameObject* ancestor) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Self first, then children depth-first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Adds a component; on an active object it wakes and enables before this returns.
  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);

 private:
  friend class Engine;
  friend class SceneLoader;
  friend class Transform;
  Component* Attach(std::unique_ptr<Component> c, const TypeInfo* type, uint8_t hooks, int order);
  void CollectSubtree(std::vector<GameObject*>& out);

  Engine* engine_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // maintained by the engine; false until the object is woken
  bool destroying_ = false;
  bool detached_ = true;  // templates and trees being loaded are outside the scene and never wake
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

template <class T>
T* GameObject::GetComponent() const {
  if constexpr (std::is_same_v<T, Transform>) {
    return const_cast<Transform*>(&transform_);
  } else {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  if constexpr (std::is_base_of_v<T, Transform>) out.push_back(const_cast<Transform*>(&transform_));
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children_)
    if (child->IsAlive())
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (auto* t : GetComponents<T>()) out.push_back(t);
  for (auto& child : children_)
    if (child->IsAlive())
      for (auto* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(Attach(std::make_unique<T>(), nullptr, HooksOf<T>(), T::kExecutionOrder));
}

}  // namespace hw
