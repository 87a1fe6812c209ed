#pragma once
// The engine: a small facade over its pieces, each in its own file: the scene graph
// (SceneGraph.h), the lifecycle scheduler with routines (Scheduler.h), operations by name
// (MessageQueue.h), scenes and prefabs (SceneManager.h) and the service table (Services.h); it
// owns time and input and runs the frame.
//
// One frame runs six named phases, in this order (docs/engine.md has the table):
//   Input       app events queued from other threads, start pass, queued messages, the input
//               snapshot (app events the window reports meanwhile are answered at once); a
//               pointer press goes to the tap handlers (the UI first, then the physics world's
//               OnMouseDown), then every system's OnInput (the UI's drag and release)
//   FixedStep   for each fixedDeltaTime of accumulated scaled time: FixedUpdate on all, then each
//               system's PhysicsStep and the events it collected
//   Update      start pass, Update, routines
//   LateUpdate  LateUpdate, then each system's AfterUpdate (drivers that act for the player)
//   EndOfFrame  deferred destroys, a pending scene load, each system's EndOfFrame (the audio clock)
//   Render      each system's Render: it draws and changes nothing the game reads
//
// Lifecycle rules:
//   * Awake runs once, when an object is first active in the hierarchy (scene load, SetActive,
//     AddComponent, Instantiate), immediately and in hierarchy order, each component followed by
//     its OnEnable.
//   * Start runs once, before the component's first FixedUpdate or Update; a start pass drains its
//     queue, so a component activated inside another's Start also starts in that pass.
//   * Start and the per-frame hooks run by execution order (lower first), then creation order.
//   * Destroy takes effect at the end of the frame; from the call on the target reads as absent
//     through every Ref and gets no calls but its closing OnDisable and OnDestroy.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <string_view>
#include <vector>

#include "platform/core/AppEvent.h"
#include "platform/core/Arg.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/MessageQueue.h"
#include "platform/core/PhoneInput.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneGraph.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Services.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/Time.h"

namespace hw {

class TypeRegistry;

// The named phases of a frame, in the order they run.
enum class FramePhase { Input, FixedStep, Update, LateUpdate, EndOfFrame, Render };

// A part of the engine outside core (physics, rendering, UI, audio) plugged into the frame. Each
// hook has its place in one phase; systems run in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Input: pointer presses go to systems by ascending priority until one takes it (every finger
  // that goes down is a press of its own, as is the mouse button)...
  virtual int tapPriority() const { return 100; }
  virtual bool OnPointerDown(Vec2 /*windowPos*/, int /*pointerId*/ = kMousePointer) { return false; }
  // ...then every system reads the rest of the frame's input (drags, releases, held pointers).
  virtual void OnInput() {}
  // FixedStep: after the components' FixedUpdate, once per fixed step.
  virtual void PhysicsStep(float /*dt*/) {}
  // LateUpdate: after the components' LateUpdate (drivers that act for the player live here).
  virtual void AfterUpdate() {}
  // EndOfFrame: after the deferred destroys and a pending scene load.
  virtual void EndOfFrame() {}
  // Render: draws; changes nothing the game reads.
  virtual void Render() {}
  // Called after the old scene's objects are gone and before the new scene wakes.
  virtual void OnSceneChanged(const std::string& /*newScene*/) {}
  // The app's life (AppEvent.h), after the components have answered: see Engine::RaiseAppEvent.
  virtual void OnAppEvent(AppEvent /*event*/) {}
};

struct EngineConfig {
  std::string assetsRoot = "assets";    // used when `assets` is null
  const AssetFiles* assets = nullptr;   // not owned; null: the engine reads the folder assetsRoot
  Clock* clock = nullptr;        // not owned; null: the engine owns a SimulatedClock
  InputSource* input = nullptr;  // not owned; null: the engine owns an InjectedInput
  TypeRegistry* types = nullptr; // null: the global registry
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Input& input() { return input_; }
  const TypeRegistry& types() const { return *types_; }
  // Where every scene, prefab, picture, sound, mesh and font is read from.
  const AssetFiles& assets() const { return *assets_; }
  const std::string& assetsRoot() const { return assets_->root(); }
  // The engine's own simulated clock and injected input; null when the config supplied others.
  SimulatedClock* simulatedClock() { return ownClock_.get(); }
  InjectedInput* injectedInput() { return ownInput_.get(); }
  // Everything plugged into this engine and the state it keeps for it; see Services.h.
  Services& services() { return services_; }
  const Services& services() const { return services_; }

  // --- scene graph ---
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Copies the tree with its components' fields; references inside the tree point to the copy.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  void Destroy(Object* target);
  void Reparent(GameObject& child, GameObject* newParent);  // keeps local values

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return graph_.roots(); }
  GameObject* Find(std::string_view path) const;  // "Root/Child/..." from the scene root
  GameObject* FindActiveByName(std::string_view name) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (auto& r : graph_.roots())
      if (r->IsAlive())
        if (auto* t = r->GetComponentInChildren<T>()) return t;
    return nullptr;
  }

  // --- scenes ---
  // Takes effect at the end of the frame; a scene that fails to load leaves the current one running.
  void LoadScene(std::string name);
  // Loads at once (start-up, tests). On failure returns false, fills `error` and keeps the current scene.
  bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
  // A scene file anywhere on disk, outside the assets (tests and tools); its prefabs still come
  // from the assets.
  bool LoadSceneFile(const std::string& path, const std::string& sceneName, std::string* error = nullptr);
  const std::string& sceneName() const { return scenes_.sceneName(); }
  // Scene changes asked for by LoadScene that did not load (the current scene went on), counted
  // from the start, and the name of the last such scene: how the game notices and says so.
  uint64_t failedSceneLoads() const { return scenes_.failedLoads(); }
  const std::string& lastFailedScene() const { return scenes_.lastFailedScene(); }
  // The scene's file within the assets: "scenes/<name>.json".
  std::string ScenePath(const std::string& name) const;
  // A prefab as an inactive template outside the scene, cached by path (relative to the assets root).
  GameObject* LoadPrefab(const std::string& path, std::string* error = nullptr);

  // --- operations by name ---
  // Queued from any thread; delivered between frames to the first active object of that name and
  // the first of its components that has the operation. An unknown target is logged and dropped.
  void SendMessage(std::string objectName, std::string operation, Arg arg = {});
  // Immediate form, on the main thread. Returns false when nothing took the call.
  bool DeliverMessage(const std::string& objectName, const std::string& operation, const Arg& arg);

  // --- the app's life ---
  // On the thread that runs the frames, the event is answered before this returns: every started
  // component's OnAppEvent, then every system's (components may write what the store then folds
  // in). A phone may freeze or kill the app as soon as the call that reported the event returns.
  // From any other thread it is queued and answered at the start of the next input phase. An
  // event that repeats the state the app is in (Background in the background, FocusLost without
  // the focus) is not answered again; LowMemory and Terminating always are.
  void RaiseAppEvent(AppEvent event);
  bool inBackground() const { return inBackground_; }
  bool hasFocus() const { return hasFocus_; }

  // --- phone input ---
  // While on, only fingers and the accelerometer reach the game (PhoneInput.h): a desktop run
  // that plays as a phone.
  void SetPhoneInput(bool on);
  bool phoneInput() const { return phoneInput_ != nullptr; }

  // --- systems and the frame ---
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  void Frame();
  // With the engine's simulated clock: advance one 60 Hz frame and run it, n times.
  void RunFrames(int n);
  // Runs frames of 1/60 s until the simulated clock has advanced by `seconds` (NaN or <= 0: none;
  // at most kMaxRunSeconds).
  static constexpr double kMaxRunSeconds = 365.0 * 24 * 3600;
  void RunFor(double seconds);
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_ || input_.quitRequested(); }

  // Used by GameObject and Component.
  void SetActive(GameObject& o, bool active) { graph_.SetActive(o, active); }
  void SetEnabled(Component& c, bool enabled) { graph_.SetEnabled(c, enabled); }
  void OnAttached(Component& c) { graph_.OnAttached(c); }
  void StartRoutine(Component& owner, Routine routine) {
    scheduler_.StartRoutine(owner, std::move(routine), time_.frameCount_);
  }
  void StopRoutines(const Component& owner) { scheduler_.StopRoutines(owner); }

 private:
  void DispatchPointer();
  void AnswerAppEvent(AppEvent event);
  void AnswerQueuedAppEvents();
  void AdvanceTime();
  void InputPhase();
  void FixedStepPhase();
  void UpdatePhase();
  void LateUpdatePhase();
  void EndOfFramePhase();
  void RenderPhase();
  template <class F>
  void ForEachSystem(const char* hook, F&& call);

  EngineConfig config_;
  std::unique_ptr<SimulatedClock> ownClock_;
  std::unique_ptr<InjectedInput> ownInput_;
  std::unique_ptr<FolderAssetFiles> ownAssets_;
  const AssetFiles* assets_ = nullptr;
  Clock* clock_;
  InputSource* inputSource_;
  TypeRegistry* types_;
  Time time_;
  Input input_;
  int64_t startNanos_ = 0;
  int64_t lastNanos_ = 0;
  bool quitRequested_ = false;

  std::thread::id gameThread_ = std::this_thread::get_id();
  std::mutex appEventsMutex_;
  std::vector<AppEvent> queuedAppEvents_;  // raised on other threads, guarded by the mutex
  bool inBackground_ = false;
  bool hasFocus_ = true;
  std::unique_ptr<PhoneInput> phoneInput_;

  Services services_;
  Scheduler scheduler_;
  SceneGraph graph_{*this, scheduler_};
  MessageQueue messages_;
  SceneManager scenes_;

  std::vector<EngineSystem*> systems_;
  int callingSystems_ = 0;
  bool systemsHaveHoles_ = false;
};

}  // namespace hw
