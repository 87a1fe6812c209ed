/*
 * Turns the lifecycle state of components into hook calls, made in a fixed order. Wake puts a
 * component in its hook lists and Enable queues its Start; RunStartPass drains that queue, and the
 * per-frame passes skip whatever has not started yet, so a start pass has to come before a
 * component's first update. Hooks may wake, disable or destroy other components while a pass is
 * running, so state flags are set before calls and checked again at each turn, and newcomers wait
 * in separate lists.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <iterator>

#include "platform/core/CallGate.h"
#include "platform/core/GameObject.h"

namespace hw {

// Lower order goes first, and seq breaks ties: order 0, seq 9 runs before order 5, seq 2, but
// after order 0, seq 3.
bool Scheduler::RunsBefore(const Component* a, const Component* b) {
  const Component::CoreState& sa = a->core(CoreAccess{});
  const Component::CoreState& sb = b->core(CoreAccess{});
  if (sa.order != sb.order) return sa.order < sb.order;
  return sa.seq < sb.seq;
}

void Scheduler::Wake(Component& c) {
  Component::CoreState& s = State(c);
  if (s.awoken || s.destroying) return;
  // Set before Awake is called, so a nested Wake from inside it returns at once.
  s.awoken = true;
  if (s.hooks & kHookFixedUpdate) fixed_.pending.push_back(&c);
  if (s.hooks & kHookUpdate) update_.pending.push_back(&c);
  if (s.hooks & kHookLateUpdate) late_.pending.push_back(&c);
  if (s.hooks & kHookAppEvent) appEvent_.pending.push_back(&c);
  CallGame(&c, "Awake", [&] { c.Awake(); });
}

void Scheduler::Enable(Component& c) {
  Component::CoreState& s = State(c);
  if (s.onEnabled || s.destroying) return;
  // Set before the call, so an OnEnable that disables its own component still gets the matching
  // OnDisable.
  s.onEnabled = true;
  CallGame(&c, "OnEnable", [&] { c.OnEnable(); });
  if (!s.started && c.IsAlive()) QueueStart(c);
}

void Scheduler::Disable(Component& c) {
  Component::CoreState& s = State(c);
  if (!s.onEnabled) return;
  s.onEnabled = false;
  CallGame(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Scheduler::Close(Component& c) {
  StopRoutines(c);
  Disable(c);
  if (State(c).awoken) CallGame(&c, "OnDestroy", [&] { c.OnDestroy(); });
}

void Scheduler::QueueStart(Component& c) {
  Component::CoreState& s = State(c);
  if (s.startQueued || s.started) return;
  s.startQueued = true;
  startQueue_.emplace_back(&c);
}

void Scheduler::Purge() {
  auto dead = [](Component* c) { return State(*c).destroying; };
  // Erasing keeps the remaining entries in order, which the merge in RunPass relies on.
  for (HookList* list : {&fixed_, &update_, &late_, &appEvent_}) {
    std::erase_if(list->running, dead);
    std::erase_if(list->pending, dead);
  }
  std::erase_if(routines_, [](RoutineEntry& e) { return !e.owner; });
  std::erase_if(startQueue_, [](Ref<Component>& r) { return !r; });
}

void Scheduler::RunStartPass() {
  // A Start may queue further ones; they form the next batch of this same pass, even if their
  // order is lower than one already run.
  while (!startQueue_.empty()) {
    std::vector<Component*> batch;
    for (auto& r : startQueue_)
      if (Component* c = r.get()) batch.push_back(c);
    startQueue_.clear();
    std::stable_sort(batch.begin(), batch.end(), RunsBefore);
    // An earlier Start in the batch can destroy a later component, so each is looked up again
    // through a Ref.
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& r : refs) {
      Component* c = r.get();
      if (!c) continue;
      Component::CoreState& s = State(*c);
      s.startQueued = false;
      if (s.started || !s.onEnabled) continue;  // a disabled one is queued again when enabled
      s.started = true;
      CallGame(c, "Start", [&] { c->Start(); });
    }
  }
}

template <class Call>
void Scheduler::RunPass(HookList& list, const char* hookName, Call call) {
  if (!list.pending.empty()) {
    std::sort(list.pending.begin(), list.pending.end(), RunsBefore);
    std::vector<Component*> merged;
    merged.reserve(list.running.size() + list.pending.size());
    // Only newcomers are sorted: running orders 0, 5 and pending 3 merge into 0, 3, 5.
    std::merge(list.running.begin(), list.running.end(), list.pending.begin(), list.pending.end(),
               std::back_inserter(merged), RunsBefore);
    list.running.swap(merged);
    list.pending.clear();
  }
  // Components added during the pass land in `pending`, so the list does not move under us.
  std::vector<Component*>& running = list.running;
  for (size_t i = 0, n = running.size(); i < n; ++i) {
    Component* c = running[i];
    const Component::CoreState& s = State(*c);
    if (!s.started || !s.onEnabled || s.destroying) continue;
    CallGame(c, hookName, [&] { call(*c); });
  }
}

void Scheduler::RunFixedUpdate() { RunPass(fixed_, "FixedUpdate", [](Component& c) { c.FixedUpdate(); }); }
void Scheduler::RunUpdate() { RunPass(update_, "Update", [](Component& c) { c.Update(); }); }
void Scheduler::RunLateUpdate() { RunPass(late_, "LateUpdate", [](Component& c) { c.LateUpdate(); }); }
void Scheduler::RunAppEvent(AppEvent event) {
  RunPass(appEvent_, "OnAppEvent", [event](Component& c) { c.OnAppEvent(event); });
}

// Runs the routine at once up to its first wait, and stores it only if it is still waiting.
void Scheduler::StartRoutine(Component& owner, Routine routine, int64_t frame) {
  if (State(owner).destroying || !owner.gameObject()->ActiveInHierarchy()) return;
  bool waiting = false;
  CallGame(&owner, "routine", [&] { waiting = routine.Step(); });
  if (!waiting || !owner.IsAlive()) return;  // ran to its end without waiting, threw, or its owner went
  routines_.push_back({Ref<Component>(&owner), std::move(routine), frame});
}

void Scheduler::StopRoutines(const Component& owner) {
  // Entries are emptied but not erased, so the indexes of a RunRoutines in progress stay valid.
  for (auto& e : routines_)
    if (e.owner.get() == &owner) e.routine.Reset();
}

void Scheduler::RunRoutines(int64_t frame) {
  size_t n = routines_.size();  // routines started during this pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    if (!routines_[i].owner) {
      routines_[i].routine.Reset();
      continue;
    }
    // One started in frame 7 is passed over here while frame is 7 and first resumes in 8.
    if (routines_[i].startedFrame == frame) continue;
    Routine r = std::move(routines_[i].routine);  // Step may start routines and grow the vector
    bool alive = false;
    CallGame(routines_[i].owner.get(), "routine", [&] { alive = r.Step(); });
    if (alive) routines_[i].routine = std::move(r);
  }
  std::erase_if(routines_, [](RoutineEntry& e) { return e.routine.done() || !e.owner; });
}

}  // namespace hw
