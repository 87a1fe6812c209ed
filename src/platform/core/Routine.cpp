#include "platform/core/Routine.h"

#include <stdexcept>

#include "platform/core/Log.h"

namespace hw {

bool Routine::Step() {
  if (done()) return false;
  auto& p = h_.promise();
  if (p.waitUntil) {
    bool ready = false;
    try {
      ready = p.waitUntil();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("routine wait condition threw: ") + e.what());
      Reset();
      return false;
    }
    if (!ready) return true;
    p.waitUntil = {};
  }
  h_.resume();
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("routine threw: ") + e.what());
    } catch (...) {
      Debug::LogError("routine threw an unknown exception");
    }
    Reset();
    return false;
  }
  return !h_.done();
}

}  // namespace hw
