#pragma once
// A list of operations to call by name when something happens (a button's click, a drop-down's
// change). Targets, component types and operations are resolved once, when the scene loads.
#include <functional>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
struct OpInfo;
struct TypeInfo;

struct EventBinding {
  Ref<GameObject> target;
  const TypeInfo* type = nullptr;
  const OpInfo* op = nullptr;
  bool hasArg = false;  // a fixed argument from the scene; otherwise the caller's argument is passed
  Arg arg;
};

class Event {
 public:
  std::vector<EventBinding> bindings;

  // Calls every binding in order, then every listener. Missing targets are skipped.
  void Invoke(const Arg& dynamicArg = {}) const { Call(dynamicArg, nullptr); }
  // The same, but a binding whose operation takes a number gets `numberArg` (a drop-down hands
  // number operations its index and the others itself).
  void InvokeWithNumber(const Arg& dynamicArg, const Arg& numberArg) const { Call(dynamicArg, &numberArg); }
  void AddListener(std::function<void(const Arg&)> fn) { listeners_.push_back(std::move(fn)); }
  size_t size() const { return bindings.size() + listeners_.size(); }

 private:
  void Call(const Arg& dynamicArg, const Arg* numberArg) const;
  std::vector<std::function<void(const Arg&)>> listeners_;
};

}  // namespace hw
