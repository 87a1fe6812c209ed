/*
 * Keeps the scene tree's nodes: a parent owns its children and components, and each child points
 * back with a raw pointer. Lookups walk down by name or up through the parents. Activation and
 * newly attached components are handed to the Engine, and both ways of adding a component end in
 * Attach.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace hw {

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) {
  transform_.core(CoreAccess{}).owner = this;
}

GameObject::~GameObject() {
  // Children and components go first, while their owner is still whole.
  core_.children.clear();
  // Members are destroyed in reverse order, so without these clears transform_ would go before the
  // components and children.
  core_.components.clear();
}

namespace {
std::atomic<uint64_t> layerChangeCount{0};
}  // namespace

void GameObject::SetLayer(int layer) {
  int clamped = std::clamp(layer, 0, 31);
  // Compared after clamping: asking for 40 at layer 31 leaves the change count alone.
  if (clamped == layer_) return;
  layer_ = clamped;
  layerChangeCount.fetch_add(1, std::memory_order_relaxed);
}

uint64_t GameObject::layerChanges() { return layerChangeCount.load(std::memory_order_relaxed); }

void GameObject::SetActive(bool active) { engine_->SetActive(*this, active); }

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (head.empty() || head == ".") continue;
    const GameObject* next = nullptr;
    // The first living match wins, with no going back: given two children "A", "A/B" is null if
    // only the second has "B".
    for (auto& c : cur->core_.children)
      if (c->IsAlive() && c->name == head) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const GameObject* o = core_.parent; o; o = o->core_.parent) p = o->name + "/" + p;
  return p;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->core_.parent)
    if (o == ancestor) return true;
  return false;
}

void GameObject::CollectSubtree(CoreAccess key, std::vector<GameObject*>& out) {
  out.push_back(this);
  for (auto& c : core_.children) c->CollectSubtree(key, out);
}

void GameObject::AdoptChild(CoreAccess, std::unique_ptr<GameObject> child) {
  // Only links the child in; its active flags stay as they were.
  child->core_.parent = this;
  core_.children.push_back(std::move(child));
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo* type, uint8_t hooks, int order) {
  Component* raw = c.get();
  Component::CoreState& state = raw->core(CoreAccess{});
  state.owner = this;
  // The template AddComponent passes no type, so it is looked up by the component's dynamic class.
  state.type = type ? type : engine_->types().Find(std::type_index(typeid(*raw)));
  state.hooks = hooks;
  state.order = order;
  core_.components.push_back(std::move(c));
  // Must come last: the component can wake in here and needs its owner, type and hooks set.
  engine_->OnAttached(*raw);
  return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  return Attach(type.create(), &type, type.hooks, type.order);
}

}  // namespace hw
