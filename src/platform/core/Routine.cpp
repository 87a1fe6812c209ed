/*
 * Advances a coroutine by one step, polling its wait condition first and resuming it only once
 * that holds.
 */
#include "platform/core/Routine.h"

namespace hw {

bool Routine::Step() {
  if (done()) return false;
  auto& p = h_.promise();
  if (p.waitUntil) {
    bool ready = false;
    try {
      ready = p.waitUntil();
    } catch (...) {
      Reset();
      throw;
    }
    if (!ready) return true;
    p.waitUntil = {};
  }
  h_.resume();
  if (p.error) {
    // Copied out first, because Reset destroys the promise that holds it.
    std::exception_ptr error = p.error;
    Reset();
    std::rethrow_exception(error);
  }
  return !h_.done();
}

}  // namespace hw
