/*
 * Runs the game one frame at a time and ties the scene graph, scheduler, message queue, scene
 * manager and registered systems together. A frame reads the clock, takes in events and input,
 * runs as many fixed steps as the elapsed time allows, then updates, cleans up and renders.
 * Outside calls mostly pass straight to the part that does the work. Systems are reached through
 * CallGame, so one that throws does not stop the others. App events from other threads wait in a
 * locked queue until the next frame's input phase.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/CallGate.h"
#include "platform/core/Log.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/TypeRegistry.h"

namespace hw {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      scenes_(*this, graph_, scheduler_, [this](const std::string& name) {
        ForEachSystem("OnSceneChanged", [&](EngineSystem& s) { s.OnSceneChanged(name); });
      }) {
  // Injected parts stay the caller's and must last as long as the engine uses them. ownClock_ is
  // set only when no clock was given, and RunFrames and RunFor test it to know whether they may
  // move time themselves.
  if (!config_.clock) ownClock_ = std::make_unique<SimulatedClock>();
  if (!config_.input) ownInput_ = std::make_unique<InjectedInput>();
  clock_ = config_.clock ? config_.clock : ownClock_.get();
  inputSource_ = config_.input ? config_.input : ownInput_.get();
  types_ = config_.types ? config_.types : &TypeRegistry::Global();
  if (!config_.assets) ownAssets_ = std::make_unique<FolderAssetFiles>(config_.assetsRoot);
  assets_ = config_.assets ? config_.assets : ownAssets_.get();
  // Both marks start at the same reading, so the first frame's delta is the time since
  // construction.
  startNanos_ = lastNanos_ = clock_->NowNanos();
}

Engine::~Engine() {
  graph_.DestroyAll();
  graph_.DropTemplates();
  scheduler_.ClearRoutines();
  // The systems outlive the scene, so its components' last calls still reach them.
  services_.Clear();
}

// ---------------------------------------------------------------- the facade's forwarders

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  return graph_.CreateObject(std::move(name), parent);
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
  return graph_.Instantiate(original, parent, nullptr);
}

GameObject* Engine::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
  std::pair<Vec3, Quat> pose{position, rotation};
  return graph_.Instantiate(original, parent, &pose);
}

void Engine::Destroy(Object* target) { graph_.Destroy(target); }
void Engine::Reparent(GameObject& child, GameObject* newParent) { graph_.Reparent(child, newParent); }
GameObject* Engine::Find(std::string_view path) const { return graph_.Find(path); }
GameObject* Engine::FindActiveByName(std::string_view name) const { return graph_.FindActiveByName(name); }
std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  return graph_.FindGameObjectsWithTag(tag);
}

void Engine::LoadScene(std::string name) { scenes_.LoadScene(std::move(name)); }
bool Engine::LoadSceneNow(const std::string& name, std::string* error) { return scenes_.LoadSceneNow(name, error); }
bool Engine::LoadSceneFile(const std::string& path, const std::string& sceneName, std::string* error) {
  return scenes_.LoadSceneFile(path, sceneName, error);
}
std::string Engine::ScenePath(const std::string& name) const { return scenes_.ScenePath(name); }
GameObject* Engine::LoadPrefab(const std::string& path, std::string* error) { return scenes_.LoadPrefab(path, error); }

void Engine::SendMessage(std::string objectName, std::string operation, Arg arg) {
  messages_.Send(std::move(objectName), std::move(operation), std::move(arg));
}
// Goes straight to the graph, while messages sent through SendMessage wait in the queue for the
// next InputPhase.
bool Engine::DeliverMessage(const std::string& objectName, const std::string& operation, const Arg& arg) {
  return MessageQueue::Deliver(graph_, objectName, operation, arg);
}

// ---------------------------------------------------------------- systems

void Engine::AddSystem(EngineSystem* system) {
  // A system added twice is kept once, so no phase calls it twice. The order of adding is the
  // order of calling.
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

// A system removed while the systems are being called leaves a hole, closed after the call.
void Engine::RemoveSystem(EngineSystem* system) {
  auto it = std::find(systems_.begin(), systems_.end(), system);
  if (it == systems_.end()) return;
  // Erasing here would shift the list under ForEachSystem's index. With A, B, C and A removing
  // itself at index 0, B would slide into 0 and the loop would go on to C, skipping B.
  if (callingSystems_ > 0) {
    *it = nullptr;
    systemsHaveHoles_ = true;
  } else {
    systems_.erase(it);
  }
}

template <class F>
void Engine::ForEachSystem(const char* hook, F&& call) {
  // A counter, not a flag, because a hook may start another round, for instance by loading a scene
  // that raises OnSceneChanged. Only the outermost round closes the holes.
  ++callingSystems_;
  // By index: a system added during the call is called too, after the others.
  for (size_t i = 0; i < systems_.size(); ++i)
    if (EngineSystem* s = systems_[i]) CallGame(nullptr, hook, [&] { call(*s); });
  if (--callingSystems_ == 0 && systemsHaveHoles_) {
    std::erase(systems_, nullptr);
    systemsHaveHoles_ = false;
  }
}

void Engine::DispatchPointer() {
  std::vector<Touch> presses;
  for (const Touch& p : input_.pointers())
    if (p.phase == Touch::Phase::Began) presses.push_back(p);
  if (presses.empty()) return;
  // Sorting a copy leaves the calling order of the other hooks alone. Lower tapPriority is asked
  // first, and equal ones keep the order they were added in.
  std::vector<EngineSystem*> order = systems_;
  std::erase(order, nullptr);
  std::stable_sort(order.begin(), order.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->tapPriority() < b->tapPriority(); });
  for (const Touch& p : presses)
    for (EngineSystem* s : order) {
      // Stays false if the handler throws, so the press passes on to the next system.
      bool taken = false;
      CallGame(nullptr, "OnPointerDown", [&] { taken = s->OnPointerDown(p.position, p.id); });
      if (taken) break;
    }
}

// ---------------------------------------------------------------- the app's life

void Engine::RaiseAppEvent(AppEvent event) {
  // On the game thread the handlers finish before this returns, which saving on Background relies
  // on.
  if (std::this_thread::get_id() == gameThread_) {
    AnswerAppEvent(event);
    return;
  }
  std::lock_guard lock(appEventsMutex_);
  queuedAppEvents_.push_back(event);
}

void Engine::AnswerQueuedAppEvents() {
  std::vector<AppEvent> events;
  {
    // The lock covers only the swap, so a thread raising an event never waits for the handlers to
    // run.
    std::lock_guard lock(appEventsMutex_);
    events.swap(queuedAppEvents_);
  }
  for (AppEvent e : events) AnswerAppEvent(e);
}

void Engine::AnswerAppEvent(AppEvent event) {
  // Paired events share one flag, so a repeat is dropped: a second Background finds inBackground_
  // already true and returns before anything is logged or called. LowMemory and Terminating have
  // no flag and always go through.
  bool* state = event == AppEvent::Background || event == AppEvent::Foreground   ? &inBackground_
                : event == AppEvent::FocusLost || event == AppEvent::FocusGained ? &hasFocus_
                                                                                  : nullptr;
  if (state) {
    const bool next = event == AppEvent::Background || event == AppEvent::FocusGained;
    if (*state == next) return;
    *state = next;
  }
  Debug::Log(std::string("app: ") + std::string(AppEventName(event)));
  scheduler_.RunAppEvent(event);
  ForEachSystem("OnAppEvent", [event](EngineSystem& s) { s.OnAppEvent(event); });
}

void Engine::SetPhoneInput(bool on) {
  // Asking for the current setting again keeps the existing PhoneInput and whatever state it
  // holds.
  if (on == phoneInput()) return;
  phoneInput_ = on ? std::make_unique<PhoneInput>() : nullptr;
}

// ---------------------------------------------------------------- the frame, phase by phase

void Engine::AdvanceTime() {
  int64_t now = clock_->NowNanos();
  time_.unscaledDeltaNanos_ = now - lastNanos_;
  double unscaled = static_cast<double>(now - lastNanos_) * 1e-9;
  lastNanos_ = now;
  time_.unscaledDeltaTime_ = unscaled;
  time_.realtime_ = static_cast<double>(now - startNanos_) * 1e-9;
  time_.unscaledTime_ += unscaled;
  // The cap comes before the scale and touches scaled time only. With a cap of 0.1 and a scale of
  // 0.5, a 0.5 s stall gives a deltaTime of 0.05 while the unscaled values still show 0.5.
  double scaled = std::min(unscaled, time_.maximumDeltaTime_) * time_.timeScale_;
  time_.deltaTime_ = scaled;
  time_.time_ += scaled;
  ++time_.frameCount_;
}

void Engine::InputPhase() {
  // Events from other threads happened before this frame: they go to the components started then.
  AnswerQueuedAppEvents();
  // Runs before delivery so that components waiting for Start have had it when queued messages
  // reach them.
  scheduler_.RunStartPass();
  messages_.DeliverQueued(graph_);
  // The pad is merged into the snapshot before the phone filter sees it, and BeginFrame must come
  // before DispatchPointer, which reads the pointers from input_.
  InputSnapshot next = inputSource_->Poll();
  if (PadSource* pads = input_.padSource()) {
    pads->Read(next.pad);
    if (PadPushed(next.pad)) next.lastDevice = InputDevice::Pad;
  }
  input_.BeginFrame(phoneInput_ ? phoneInput_->Filter(std::move(next)) : std::move(next));
  DispatchPointer();
  ForEachSystem("OnInput", [](EngineSystem& s) { s.OnInput(); });
}

void Engine::FixedStepPhase() {
  // A small tolerance keeps 0.02 s of accumulated doubles from waiting one frame too long.
  time_.fixedAccumulator_ += time_.deltaTime_;
  const double fixed = time_.fixedDeltaTime_;
  // What is left over carries to the next frame: 0.05 s at a step of 0.02 s runs two steps and
  // keeps 0.01 s. At a time scale of 0 nothing is added and no step runs.
  while (time_.fixedAccumulator_ + 1e-9 >= fixed) {
    time_.fixedAccumulator_ -= fixed;
    time_.inFixedStep_ = true;
    scheduler_.RunFixedUpdate();
    ForEachSystem("PhysicsStep", [&](EngineSystem& s) { s.PhysicsStep(static_cast<float>(fixed)); });
    time_.inFixedStep_ = false;
  }
  // The tolerance can let a step start slightly early and leave a tiny negative remainder.
  if (time_.fixedAccumulator_ < 0) time_.fixedAccumulator_ = 0;
}

void Engine::UpdatePhase() {
  // A second pass, for components that the messages, input handlers or fixed steps of this frame
  // created, so they start before their first Update.
  scheduler_.RunStartPass();
  scheduler_.RunUpdate();
  scheduler_.RunRoutines(time_.frameCount_);
}

void Engine::LateUpdatePhase() {
  scheduler_.RunLateUpdate();
  ForEachSystem("AfterUpdate", [](EngineSystem& s) { s.AfterUpdate(); });
}

void Engine::EndOfFramePhase() {
  // Destroyed objects go before a pending scene is loaded, and the systems' EndOfFrame then sees
  // the new scene.
  if (graph_.anyDestroyed()) graph_.ProcessDestroys();
  scenes_.LoadPending();
  ForEachSystem("EndOfFrame", [](EngineSystem& s) { s.EndOfFrame(); });
}

void Engine::RenderPhase() {
  ForEachSystem("Render", [](EngineSystem& s) { s.Render(); });
}

void Engine::Frame() {
  AdvanceTime();
  InputPhase();
  FixedStepPhase();
  UpdatePhase();
  LateUpdatePhase();
  EndOfFramePhase();
  RenderPhase();
}

void Engine::RunFrames(int n) {
  // Quit is tested between frames, so a frame that asks for it still runs to its end.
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
  // Adding 0.5 rounds to the nearest nanosecond, as a product just under a whole number would
  // otherwise be cut down by one.
  int64_t end = ownClock_->NowNanos() + static_cast<int64_t>(seconds * 1e9 + 0.5);
  // Time moves in whole frames, so a span of one and a half steps runs two frames.
  while (ownClock_->NowNanos() < end && !quitRequested()) {
    ownClock_->Advance(SimulatedClock::kFrame60);
    Frame();
  }
}

}  // namespace hw
