#pragma once
// The real clock: the steady clock of the system, for the windowed game.
#include <chrono>
#include <cstdint>

#include "platform/core/Clock.h"

namespace hw {

class SteadyClock final : public Clock {
 public:
  int64_t NowNanos() const override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace hw
