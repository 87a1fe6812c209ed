#pragma once
// The engine's source of real time, injected: the steady clock in the window, a simulated one in
// headless runs and tests. Integer nanoseconds, so a 1.3 s wait ends on exactly the right frame.
#include <chrono>
#include <cstdint>

namespace hw {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowNanos() const = 0;
};

class SteadyClock final : public Clock {
 public:
  int64_t NowNanos() const override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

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
