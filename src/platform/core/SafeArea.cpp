/*
 * Holds one inset value, copied in and out under a mutex.
 */
#include "platform/core/SafeArea.h"

#include <mutex>

namespace hw {

namespace {
std::mutex insetsMutex;
SafeAreaInsets insets;
}  // namespace

void SetSafeAreaInsets(SafeAreaInsets next) {
  std::lock_guard lock(insetsMutex);
  insets = next;
}

SafeAreaInsets CurrentSafeAreaInsets() {
  std::lock_guard lock(insetsMutex);
  // Copied before the lock is released, so edges from two updates never mix.
  return insets;
}

}  // namespace hw
