#pragma once
// A clock that moves only when told: headless runs and tests step it one frame at a time.
#include <cstdint>

#include "platform/core/Clock.h"

namespace hw {

class SimulatedClock final : public Clock {
 public:
  static constexpr int64_t kFrame60 = 16'666'667;  // one frame at 60 Hz, rounded up
  int64_t NowNanos() const override { return now_; }
  void Advance(int64_t nanos) { now_ += nanos; }
  void AdvanceSeconds(double s) { now_ += static_cast<int64_t>(s * 1e9 + 0.5); }

 private:
  int64_t now_ = 0;
};

}  // namespace hw
