#pragma once
// The lifecycle scheduler of one engine: calls each component's hooks at their time. Awake,
// OnEnable and OnDisable as the scene graph wakes and stops objects; Start in start passes that
// drain their queue; FixedUpdate, Update and LateUpdate from one list per hook, holding only the
// types that override it (HooksOf<T>), by execution order and then creation order; routines once
// per frame after Update; app events (AppEvent.h) from a list of their own, in the same order.
// Every call goes through the call gate.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace hw {

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // --- as the scene graph changes ---
  void Wake(Component& c);     // once: joins its hook lists, then Awake
  void Enable(Component& c);   // OnEnable, and a Start to come
  void Disable(Component& c);  // OnDisable
  // The closing calls of a component being destroyed: its routines stop, OnDisable, OnDestroy.
  void Close(Component& c);
  // Drops destroyed components from every list (after the scene graph freed them).
  void Purge();
  // A new scene: nothing queued to start belongs to it.
  void ForgetStarts() { startQueue_.clear(); }
  uint64_t NextSequence() { return ++sequence_; }

  // --- the passes of a frame ---
  void RunStartPass();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunAppEvent(AppEvent event);

  // --- routines; `frame` is the current frame count ---
  void StartRoutine(Component& owner, Routine routine, int64_t frame);
  void StopRoutines(const Component& owner);
  void RunRoutines(int64_t frame);
  void ClearRoutines() { routines_.clear(); }

 private:
  struct HookList {
    std::vector<Component*> running;  // sorted
    std::vector<Component*> pending;  // joined since the last pass, merged in at its start
  };
  struct RoutineEntry {
    Ref<Component> owner;
    Routine routine;
    int64_t startedFrame = 0;  // a routine started this frame first resumes next frame
  };

  static Component::CoreState& State(Component& c) { return c.core(CoreAccess{}); }
  static bool RunsBefore(const Component* a, const Component* b);
  void QueueStart(Component& c);
  template <class Call>
  void RunPass(HookList& list, const char* hookName, Call call);

  std::vector<Ref<Component>> startQueue_;
  HookList fixed_, update_, late_, appEvent_;
  std::vector<RoutineEntry> routines_;
  uint64_t sequence_ = 0;
};

}  // namespace hw
