#pragma once
// Placeholder until the host bridge lands: every host operation is a no-op.
#include <string>

namespace AndroidCaller {
class NativeCall {
 public:
  static void Call(const std::string& name);
  static void CallArg(const std::string& name, const std::string& arg);
};
}  // namespace AndroidCaller
