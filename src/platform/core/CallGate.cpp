/*
 * Turns an exception caught by CallGame into one error line in the log, naming the call and, where
 * there is a target, its type and object path.
 */
#include "platform/core/CallGate.h"

#include <string>
#include <typeinfo>

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace hw {

void gate_detail::Report(const Component* target, const char* what, std::exception_ptr error) {
  std::string call(what);
  if (target) {
    std::string type = target->type() ? target->type()->name : std::string(typeid(*target).name());
    std::string path = target->gameObject() ? target->gameObject()->Path() : std::string("?");
    call = fmt::format("{}.{} on '{}'", type, what, path);
  }
  // An exception_ptr can only be examined by throwing it again; the second handler takes whatever
  // does not derive from std::exception.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Debug::LogError(fmt::format("{} threw: {}", call, e.what()));
  } catch (...) {
    Debug::LogError(fmt::format("{} threw an unknown exception", call));
  }
}

}  // namespace hw
