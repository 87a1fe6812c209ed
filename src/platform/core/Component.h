#pragma once
// A component belongs to one GameObject and receives the engine's lifecycle hooks (see Engine.h for the order).
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/AppEvent.h"
#include "platform/core/CoreAccess.h"
#include "platform/core/Object.h"

namespace hw {

class Collider;
class Collision;
class Engine;
class GameObject;
class Input;
class Routine;
class Time;
class Transform;
struct TypeInfo;

// Which optional per-frame hooks a component type overrides; the scheduler keeps one list per hook.
enum HookBits : uint8_t { kHookFixedUpdate = 1, kHookUpdate = 2, kHookLateUpdate = 4, kHookAppEvent = 8 };

class Component : public Object {
 public:
  // Lower runs earlier in Start, FixedUpdate, Update and LateUpdate; ties keep creation order.
  // A component type shadows this constant to declare its own order.
  static constexpr int kExecutionOrder = 0;

  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return core_.owner; }
  Transform& transform() const;
  Engine& engine() const;
  Time& time() const;
  Input& input() const;
  const TypeInfo* type() const { return core_.type; }

  // Behaviour switch: a disabled component gets no Start/Update calls; toggling fires OnEnable/OnDisable.
  bool enabled() const { return core_.enabled; }
  void SetEnabled(bool on);
  // Enabled, its object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks, all optional.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnMouseDown() {}
  // The app went to the background, lost the focus, ... (AppEvent.h); started components only.
  virtual void OnAppEvent(AppEvent /*event*/) {}

  // Runs the routine to its first wait now; the engine resumes it once per frame after Update.
  // It dies with this component (and when the component's object is deactivated).
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  // Conveniences that forward to the engine.
  void Destroy(Object* target) const;
  void Destroy(const Ref<GameObject>& target) const;

 public:
  // The engine core's record of this component (see CoreAccess.h).
  struct CoreState {
    GameObject* owner = nullptr;
    const TypeInfo* type = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool onEnabled = false;  // OnEnable has run and OnDisable has not since
    bool started = false;
    bool startQueued = false;
    bool destroying = false;
    uint8_t hooks = 0;
    int order = 0;
    uint64_t seq = 0;
  };
  CoreState& core(CoreAccess) { return core_; }
  const CoreState& core(CoreAccess) const { return core_; }

 private:
  CoreState core_;
};

// Compile-time facts about a component type: which hooks it overrides and its execution order.
template <class T>
constexpr uint8_t HooksOf() {
  uint8_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnAppEvent), void (Component::*)(AppEvent)>) h |= kHookAppEvent;
  return h;
}

}  // namespace hw
