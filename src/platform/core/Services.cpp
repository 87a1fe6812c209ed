#include "platform/core/Services.h"

#include <atomic>

namespace hw {

size_t services_detail::NextId() {
  static std::atomic<size_t> next{0};
  return next++;
}

void Services::Clear() {
  // A service's destructor may still look up the ones made before it, so each leaves the table
  // only as it goes.
  while (!owned_.empty()) {
    Owned last = owned_.back();
    owned_.pop_back();
    last.destroy(last.object);
    if (last.id < slots_.size() && slots_[last.id] == last.object) slots_[last.id] = nullptr;
  }
}

}  // namespace hw
