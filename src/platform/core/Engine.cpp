#include "platform/core/Engine.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/core/CallGate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"

namespace hw {
namespace {

bool RunsBefore(const Component* a, const Component* b);

}  // namespace

// Component internals the scheduler reads; kept here so Component.h stays small.
struct ComponentAccess {
  static int order(const Component& c) { return c.order_; }
  static uint64_t seq(const Component& c) { return c.seq_; }
};

namespace {
bool RunsBefore(const Component* a, const Component* b) {
  int oa = ComponentAccess::order(*a), ob = ComponentAccess::order(*b);
  if (oa != ob) return oa < ob;
  return ComponentAccess::seq(*a) < ComponentAccess::seq(*b);
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  if (!config_.clock) ownClock_ = std::make_unique<SimulatedClock>();
  if (!config_.input) ownInput_ = std::make_unique<InjectedInput>();
  clock_ = config_.clock ? config_.clock : ownClock_.get();
  inputSource_ = config_.input ? config_.input : ownInput_.get();
  types_ = config_.types ? config_.types : &TypeRegistry::Global();
  if (!config_.assets) ownAssets_ = std::make_unique<FolderAssetFiles>(config_.assetsRoot);
  assets_ = config_.assets ? config_.assets : ownAssets_.get();
  startNanos_ = lastNanos_ = clock_->NowNanos();
}

Engine::~Engine() {
  UnloadScene();
  prefabs_.clear();
  routines_.clear();
  // The systems outlive the scene, so its components' last calls still reach them.
  services_.Clear();
}

// ---------------------------------------------------------------- scene graph

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    raw->detached_ = false;
    parent->children_.push_back(std::move(obj));
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(std::move(obj));
    raw->detached_ = false;
    raw->activeInHierarchy_ = true;
  }
  return raw;
}

void Engine::Reparent(GameObject& child, GameObject* newParent) {
  if (newParent == child.parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == &child) return;  // would make a cycle
  auto& from = child.parent_ ? child.parent_->children_ : roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& u) { return u.get() == &child; });
  if (it == from.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  child.parent_ = newParent;
  (newParent ? newParent->children_ : roots_).push_back(std::move(owned));
  child.detached_ = newParent ? newParent->detached_ : false;
  bool shouldBeActive = child.activeSelf_ && (newParent ? newParent->activeInHierarchy_ : !child.detached_);
  if (shouldBeActive && !child.activeInHierarchy_) ActivateTree(child);
  if (!shouldBeActive && child.activeInHierarchy_) DeactivateTree(child);
}

std::unique_ptr<GameObject> Engine::CopyTree(const GameObject& original, RefRemap& remap,
                                             std::vector<std::pair<const Component*, Component*>>& copies) {
  auto copy = std::make_unique<GameObject>(*this, original.name);
  copy->tag = original.tag;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  copy->transform_.SetLocalPosition(original.transform_.localPosition());
  copy->transform_.SetLocalRotation(original.transform_.localRotation());
  copy->transform_.SetLocalScale(original.transform_.localScale());
  remap.map[&original] = copy.get();
  remap.map[&original.transform_] = &copy->transform_;
  for (auto& c : original.components_) {
    if (!c->IsAlive()) continue;
    const TypeInfo* type = c->type();
    if (!type) {
      Debug::LogError(fmt::format("Instantiate: component {} on '{}' is not registered and is not copied",
                                  typeid(*c).name(), original.Path()));
      continue;
    }
    Component* nc = copy->Attach(type->create(), type, type->hooks, type->order);
    nc->enabled_ = c->enabled_;
    remap.map[c.get()] = nc;
    copies.emplace_back(c.get(), nc);
  }
  for (auto& child : original.children_) {
    if (!child->IsAlive()) continue;
    auto cc = CopyTree(*child, remap, copies);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
  return InstantiateAt(original, parent, nullptr);
}

GameObject* Engine::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
  std::pair<Vec3, Quat> pose{position, rotation};
  return InstantiateAt(original, parent, &pose);
}

GameObject* Engine::InstantiateAt(const GameObject& original, GameObject* parent, const std::pair<Vec3, Quat>* pose) {
  RefRemap remap;
  std::vector<std::pair<const Component*, Component*>> copies;
  auto copy = CopyTree(original, remap, copies);
  for (auto& [src, dst] : copies)
    for (auto& f : src->type()->fields) f.copy(*src, *dst, remap);
  GameObject* raw = copy.get();
  raw->parent_ = parent;
  raw->detached_ = parent ? parent->detached_ : false;
  (parent ? parent->children_ : roots_).push_back(std::move(copy));
  // Placed before it wakes, so Awake and OnEnable already see the final pose.
  if (pose) raw->transform_.SetPositionAndRotation(pose->first, pose->second);
  ActivateTree(*raw);
  return raw;
}

GameObject* Engine::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& r : roots_) {
    if (!r->IsAlive() || r->name != head) continue;
    if (slash == std::string_view::npos) return r.get();
    if (auto* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {
GameObject* FindActiveIn(GameObject& o, std::string_view name) {
  if (!o.IsAlive() || !o.ActiveInHierarchy()) return nullptr;
  if (o.name == name) return &o;
  for (auto& c : o.children())
    if (auto* f = FindActiveIn(*c, name)) return f;
  return nullptr;
}
void CollectTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>& out) {
  if (!o.IsAlive() || !o.ActiveInHierarchy()) return;
  if (o.tag == tag) out.push_back(&o);
  for (auto& c : o.children()) CollectTagged(*c, tag, out);
}
}  // namespace

GameObject* Engine::FindActiveByName(std::string_view name) const {
  for (auto& r : roots_)
    if (auto* f = FindActiveIn(*r, name)) return f;
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& r : roots_) CollectTagged(*r, tag, out);
  return out;
}

// ---------------------------------------------------------------- activation and lifecycle

void Engine::OnAttached(Component& c) {
  c.seq_ = NextSequence();
  GameObject& o = *c.owner_;
  if (o.activeInHierarchy_ && !o.destroying_) {
    Wake(c);
    if (c.IsAlive() && c.enabled_ && o.activeInHierarchy_) Enable(c);
  }
}

void Engine::Wake(Component& c) {
  if (c.awoken_ || c.destroying_) return;
  c.awoken_ = true;
  if (c.hooks_ & kHookFixedUpdate) fixedPending_.push_back(&c);
  if (c.hooks_ & kHookUpdate) updatePending_.push_back(&c);
  if (c.hooks_ & kHookLateUpdate) latePending_.push_back(&c);
  CallGame(&c, "Awake", [&] { c.Awake(); });
}

void Engine::Enable(Component& c) {
  if (c.onEnabled_ || c.destroying_) return;
  c.onEnabled_ = true;
  CallGame(&c, "OnEnable", [&] { c.OnEnable(); });
  if (!c.started_ && c.IsAlive()) QueueStart(c);
}

void Engine::Disable(Component& c) {
  if (!c.onEnabled_) return;
  c.onEnabled_ = false;
  CallGame(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::QueueStart(Component& c) {
  if (c.startQueued_ || c.started_) return;
  c.startQueued_ = true;
  startQueue_.emplace_back(&c);
}

void Engine::ActivateTree(GameObject& root) {
  // First the whole subtree's flags, so every Awake and OnEnable already sees its children active
  // in the hierarchy; then the hooks, in hierarchy order. Hooks may add, move, activate or destroy
  // objects, so each step checks again that its object is still alive and active.
  std::vector<GameObject*> all;
  root.CollectSubtree(all);
  std::vector<Ref<GameObject>> woken;
  for (GameObject* o : all) {
    if (o->activeInHierarchy_ || o->destroying_) continue;
    bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : !o->detached_;
    if (!o->activeSelf_ || !parentActive) continue;
    o->activeInHierarchy_ = true;
    woken.emplace_back(o);
  }
  for (auto& ref : woken) {
    GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy_) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& cref : comps) {
      Component* c = cref.get();
      if (!c || !o->activeInHierarchy_) continue;
      Wake(*c);
      if (cref && c->enabled_ && o->activeInHierarchy_) Enable(*c);
    }
  }
}

void Engine::DeactivateTree(GameObject& root) {
  std::vector<GameObject*> all;
  root.CollectSubtree(all);
  std::vector<Ref<GameObject>> stopped;
  for (GameObject* o : all) {
    if (!o->activeInHierarchy_) continue;
    bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : !o->detached_;
    if (o->activeSelf_ && parentActive) continue;
    o->activeInHierarchy_ = false;
    stopped.emplace_back(o);
  }
  for (auto& ref : stopped) {
    GameObject* o = ref.get();
    if (!o || o->activeInHierarchy_) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& cref : comps) {
      if (Component* c = cref.get()) {
        StopRoutines(*c);
        Disable(*c);
      }
    }
  }
}

void Engine::SetActive(GameObject& o, bool active) {
  if (o.activeSelf_ == active || o.destroying_) return;
  o.activeSelf_ = active;
  if (active)
    ActivateTree(o);
  else
    DeactivateTree(o);
}

void Engine::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled || c.destroying_) return;
  c.enabled_ = enabled;
  if (!c.owner_->activeInHierarchy_) return;
  if (enabled)
    Enable(c);
  else
    Disable(c);
}

// ---------------------------------------------------------------- destroy

void Engine::Destroy(Object* target) {
  if (!target || !target->IsAlive()) return;
  if (auto* o = dynamic_cast<GameObject*>(target)) {
    std::vector<GameObject*> all;
    o->CollectSubtree(all);
    for (GameObject* g : all) {
      g->destroying_ = true;
      g->MarkDestroyed();
      for (auto& c : g->components_) {
        c->destroying_ = true;
        c->MarkDestroyed();
      }
      Component& t = g->transform_;
      t.destroying_ = true;
      t.MarkDestroyed();
    }
    destroyObjects_.push_back(o);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (c == &c->owner_->transform_) {
      Debug::LogError("a Transform cannot be destroyed; destroy its GameObject instead");
      return;
    }
    c->destroying_ = true;
    c->MarkDestroyed();
    destroyComponents_.push_back(c);
  }
  anyDestroyed_ = true;
}

void Engine::DestroyNow(Component& c) {
  StopRoutines(c);
  if (c.onEnabled_) {
    c.onEnabled_ = false;
    CallGame(&c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (c.awoken_) CallGame(&c, "OnDestroy", [&] { c.OnDestroy(); });
}

void Engine::DestroyNow(GameObject& o) {
  std::vector<GameObject*> all;
  o.CollectSubtree(all);
  for (GameObject* g : all)
    for (auto& c : g->components_) DestroyNow(*c);
}

void Engine::ProcessDestroys() {
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto objects = std::move(destroyObjects_);
    auto comps = std::move(destroyComponents_);
    destroyObjects_.clear();
    destroyComponents_.clear();
    // An object whose ancestor is also queued goes with that ancestor.
    std::unordered_set<GameObject*> queued(objects.begin(), objects.end());
    std::vector<GameObject*> tops;
    for (GameObject* o : objects) {
      bool covered = false;
      for (GameObject* p = o->parent_; p && !covered; p = p->parent_) covered = queued.count(p) > 0;
      if (!covered) tops.push_back(o);
    }
    for (GameObject* o : tops) DestroyNow(*o);
    for (Component* c : comps)
      if (!c->owner_->destroying_) DestroyNow(*c);
    PurgeDestroyed();
    for (Component* c : comps) {
      if (c->owner_->destroying_) continue;  // freed with its object below
      auto& v = c->owner_->components_;
      std::erase_if(v, [c](auto& u) { return u.get() == c; });
    }
    for (GameObject* o : tops) {
      auto& v = o->parent_ ? o->parent_->children_ : roots_;
      std::erase_if(v, [o](auto& u) { return u.get() == o; });
      std::erase_if(prefabs_, [o](auto& p) { return p.second.get() == o; });
    }
  }
  anyDestroyed_ = false;
}

void Engine::PurgeDestroyed() {
  auto dead = [](Component* c) { return c->destroying_; };
  for (auto* list : {&fixedList_, &updateList_, &lateList_, &fixedPending_, &updatePending_, &latePending_})
    std::erase_if(*list, dead);
  std::erase_if(routines_, [](RoutineEntry& e) { return !e.owner; });
  std::erase_if(startQueue_, [](Ref<Component>& r) { return !r; });
}

void Engine::UnloadScene() {
  for (auto& r : roots_)
    if (r->IsAlive()) Destroy(r.get());
  ProcessDestroys();
  roots_.clear();
}

// ---------------------------------------------------------------- routines

void Engine::StartRoutine(Component& owner, Routine routine) {
  if (owner.destroying_ || !owner.owner_->activeInHierarchy_) return;
  bool waiting = false;
  CallGame(&owner, "routine", [&] { waiting = routine.Step(); });
  if (!waiting) return;  // ran to its end without waiting, or threw
  if (!owner.IsAlive()) return;
  routines_.push_back({Ref<Component>(&owner), std::move(routine), time_.frameCount_});
}

void Engine::StopRoutines(const Component& owner) {
  for (auto& e : routines_)
    if (e.owner.get() == &owner) e.routine.Reset();
}

void Engine::RunRoutines() {
  size_t n = routines_.size();  // routines started during this pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    if (!routines_[i].owner) {
      routines_[i].routine.Reset();
      continue;
    }
    if (routines_[i].startedFrame == time_.frameCount_) continue;
    Routine r = std::move(routines_[i].routine);  // Step may start routines and grow the vector
    bool alive = false;
    CallGame(routines_[i].owner.get(), "routine", [&] { alive = r.Step(); });
    if (alive) routines_[i].routine = std::move(r);
  }
  std::erase_if(routines_, [](RoutineEntry& e) { return e.routine.done() || !e.owner; });
}

// ---------------------------------------------------------------- the frame

void Engine::RunStartPass() {
  while (!startQueue_.empty()) {
    std::vector<Component*> batch;
    for (auto& r : startQueue_)
      if (Component* c = r.get()) batch.push_back(c);
    startQueue_.clear();
    std::stable_sort(batch.begin(), batch.end(), RunsBefore);
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& r : refs) {
      Component* c = r.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->onEnabled_) continue;  // a disabled one is queued again when enabled
      c->started_ = true;
      CallGame(c, "Start", [&] { c->Start(); });
    }
  }
}

void Engine::RunPass(std::vector<Component*>& list, std::vector<Component*>& pending, void (Component::*hook)(),
                     const char* hookName) {
  if (!pending.empty()) {
    std::sort(pending.begin(), pending.end(), RunsBefore);
    std::vector<Component*> merged;
    merged.reserve(list.size() + pending.size());
    std::merge(list.begin(), list.end(), pending.begin(), pending.end(), std::back_inserter(merged), RunsBefore);
    list.swap(merged);
    pending.clear();
  }
  // Components added during the pass land in `pending`, so the list does not move under us.
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (!c->started_ || !c->onEnabled_ || c->destroying_) continue;
    CallGame(c, hookName, [&] { (c->*hook)(); });
  }
}

void Engine::DeliverMessages() {
  std::deque<Message> batch;
  {
    std::lock_guard lock(messageMutex_);
    batch.swap(messages_);
  }
  for (auto& m : batch) DeliverMessage(m.object, m.operation, m.arg);
}

bool Engine::DeliverMessage(const std::string& objectName, const std::string& operation, const Arg& arg) {
  GameObject* target = FindActiveByName(objectName);
  if (!target) {
    Debug::LogWarning(fmt::format("message {} dropped: no active object named '{}'", operation, objectName));
    return false;
  }
  std::vector<Ref<Component>> comps;
  for (auto& c : target->components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c || !c->type()) continue;
    if (const OpInfo* op = c->type()->FindOp(operation)) {
      bool ok = false;
      CallGame(c, operation.c_str(), [&] { ok = op->invoke(*c, arg); });
      if (!ok)
        Debug::LogWarning(fmt::format("message {} to '{}' dropped: unusable argument {}", operation, objectName,
                                      arg.Describe()));
      return ok;
    }
  }
  Debug::LogWarning(fmt::format("message {} dropped: '{}' has no component with that operation", operation,
                                objectName));
  return false;
}

void Engine::SendMessage(std::string objectName, std::string operation, Arg arg) {
  std::lock_guard lock(messageMutex_);
  messages_.push_back({std::move(objectName), std::move(operation), std::move(arg)});
}

void Engine::DispatchPointer() {
  std::vector<Touch> presses;
  for (const Touch& p : input_.pointers())
    if (p.phase == Touch::Phase::Began) presses.push_back(p);
  if (presses.empty()) return;
  std::vector<EngineSystem*> order = systems_;
  std::stable_sort(order.begin(), order.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->tapPriority() < b->tapPriority(); });
  for (const Touch& p : presses)
    for (EngineSystem* s : order)
      if (s->OnPointerDown(p.position, p.id)) break;
}

void Engine::AddSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::Frame() {
  int64_t now = clock_->NowNanos();
  double unscaled = static_cast<double>(now - lastNanos_) * 1e-9;
  lastNanos_ = now;
  time_.unscaledDeltaTime_ = unscaled;
  time_.realtime_ = static_cast<double>(now - startNanos_) * 1e-9;
  time_.unscaledTime_ += unscaled;
  double scaled = std::min(unscaled, time_.maximumDeltaTime_) * time_.timeScale_;
  time_.deltaTime_ = scaled;
  time_.time_ += scaled;
  ++time_.frameCount_;

  RunStartPass();
  DeliverMessages();
  input_.BeginFrame(inputSource_->Poll());
  DispatchPointer();

  // Fixed steps; a small tolerance keeps 0.02 s of accumulated doubles from waiting one frame too long.
  time_.fixedAccumulator_ += scaled;
  const double fixed = time_.fixedDeltaTime_;
  while (time_.fixedAccumulator_ + 1e-9 >= fixed) {
    time_.fixedAccumulator_ -= fixed;
    time_.inFixedStep_ = true;
    RunPass(fixedList_, fixedPending_, &Component::FixedUpdate, "FixedUpdate");
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->PhysicsStep(static_cast<float>(fixed));
    time_.inFixedStep_ = false;
  }
  if (time_.fixedAccumulator_ < 0) time_.fixedAccumulator_ = 0;

  RunStartPass();
  RunPass(updateList_, updatePending_, &Component::Update, "Update");
  RunRoutines();
  RunPass(lateList_, latePending_, &Component::LateUpdate, "LateUpdate");
  for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->AfterUpdate();
  if (anyDestroyed_) ProcessDestroys();

  if (hasPendingScene_) {
    hasPendingScene_ = false;
    std::string name = std::move(pendingScene_);
    LoadSceneNow(name);
  }
  for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->Render();
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n && !quitRequested(); ++i) {
    if (ownClock_) ownClock_->Advance(SimulatedClock::kFrame60);
    Frame();
  }
}

void Engine::RunFor(double seconds) {
  // Not a number, nothing or less runs no frame; the span is capped so the nanoseconds cannot
  // overflow (a year of game time is far beyond any caller's wish).
  if (!ownClock_ || !(seconds > 0.0)) return;
  seconds = std::min(seconds, kMaxRunSeconds);
  int64_t end = ownClock_->NowNanos() + static_cast<int64_t>(seconds * 1e9 + 0.5);
  while (ownClock_->NowNanos() < end && !quitRequested()) {
    ownClock_->Advance(SimulatedClock::kFrame60);
    Frame();
  }
}

// ---------------------------------------------------------------- scenes

std::string Engine::ScenePath(const std::string& name) const { return "scenes/" + name + ".json"; }

void Engine::LoadScene(std::string name) {
  pendingScene_ = std::move(name);
  hasPendingScene_ = true;
}

bool Engine::LoadSceneNow(const std::string& name, std::string* error) {
  SceneLoader loader(*this);
  return SwapInLoaded(loader.LoadAsset(ScenePath(name)), name, error);
}

bool Engine::LoadSceneFile(const std::string& path, const std::string& sceneName, std::string* error) {
  SceneLoader loader(*this);
  return SwapInLoaded(loader.LoadFile(path), sceneName, error);
}

bool Engine::SwapInLoaded(LoadResult&& result, const std::string& sceneName, std::string* error) {
  if (!result.ok()) {
    Debug::LogError("scene not loaded: " + result.error);
    if (error) *error = result.error;
    return false;
  }
  SwapInScene(std::move(result.roots), sceneName);
  return true;
}

void Engine::SwapInScene(std::vector<std::unique_ptr<GameObject>> newRoots, const std::string& name) {
  UnloadScene();
  startQueue_.clear();
  sceneName_ = name;
  for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->OnSceneChanged(name);
  roots_ = std::move(newRoots);
  std::vector<Ref<GameObject>> rootRefs;
  for (auto& r : roots_) {
    r->parent_ = nullptr;
    r->detached_ = false;
    rootRefs.emplace_back(r.get());
  }
  for (auto& r : rootRefs)
    if (GameObject* o = r.get()) ActivateTree(*o);
}

GameObject* Engine::LoadPrefab(const std::string& path, std::string* error) {
  for (auto& [p, obj] : prefabs_)
    if (p == path && obj->IsAlive()) return obj.get();
  SceneLoader loader(*this);
  auto result = loader.LoadPrefabAsset(path);
  if (!result.ok()) {
    Debug::LogError("prefab not loaded: " + result.error);
    if (error) *error = result.error;
    return nullptr;
  }
  GameObject* raw = result.roots.front().get();
  prefabs_.emplace_back(path, std::move(result.roots.front()));
  return raw;
}

}  // namespace hw
