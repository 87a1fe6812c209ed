#pragma once
// The one gate through which the engine calls game code: lifecycle hooks, routines, messages,
// events (scene bindings and listeners), physics callbacks, UI pointer handlers and the engine
// systems' frame phases all pass through CallGame. A call that throws is logged with what was
// called and on which object, and the caller goes on as if it had returned: one faulty handler
// costs its own work, never the frame.
#include <exception>
#include <utility>

namespace hw {

class Component;

namespace gate_detail {
void Report(const Component* target, const char* what, std::exception_ptr error);
}

// `what` names the call (a hook such as "Update", an operation, "routine"); `target` is the
// component whose code runs, or null for code that belongs to none (a listener added in code, a
// system). Returns false when the call threw. `what` is only read when the call threw, so naming
// a call costs nothing.
template <class F>
bool CallGame(const Component* target, const char* what, F&& call) {
  try {
    std::forward<F>(call)();
    return true;
  } catch (...) {
    gate_detail::Report(target, what, std::current_exception());
    return false;
  }
}

}  // namespace hw
