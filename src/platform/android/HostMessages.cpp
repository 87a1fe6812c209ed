#include "platform/android/HostMessages.h"

#include <mutex>

#include "platform/core/Engine.h"

namespace hw {

namespace {
// Held while posting, so the app's clearing waits for a post in flight to finish.
std::mutex targetMutex;
Engine* target = nullptr;
}  // namespace

void SetHostMessageTarget(Engine* engine) {
  std::lock_guard lock(targetMutex);
  target = engine;
}

bool PostHostMessage(std::string objectName, std::string operation, std::optional<std::string> arg) {
  std::lock_guard lock(targetMutex);
  if (!target) return false;
  target->SendMessage(std::move(objectName), std::move(operation),
                      arg ? Arg::String(std::move(*arg)) : Arg::None());
  return true;
}

}  // namespace hw
