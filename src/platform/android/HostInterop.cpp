/*
 * Keeps the link as an immutable snapshot behind a mutex: a setter builds a new one and swaps it
 * in, a reader copies the shared pointer and then works without the lock.
 */
#include "platform/android/HostInterop.h"

#include <mutex>

namespace hw {

namespace {
std::mutex linkMutex;
std::shared_ptr<const HostLink> currentLink;
}  // namespace

void SetHostInterop(std::shared_ptr<JavaInterop> interop, std::string playerClass) {
  std::shared_ptr<const HostLink> link;
  if (interop) link = std::make_shared<const HostLink>(HostLink{std::move(interop), std::move(playerClass)});
  std::lock_guard lock(linkMutex);
  // The old link leaves in `link`, which outlives the lock, so its destructor runs with the mutex
  // already released.
  currentLink.swap(link);
}

void ClearHostInterop() { SetHostInterop(nullptr, {}); }

std::shared_ptr<const HostLink> CurrentHostLink() {
  std::lock_guard lock(linkMutex);
  return currentLink;
}

}  // namespace hw
