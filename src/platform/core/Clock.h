#pragma once
// The engine's source of real time, injected: the steady clock in the window, a simulated one in
// headless runs and tests. Integer nanoseconds, so a 1.3 s wait ends on exactly the right frame.
#include <cstdint>

namespace hw {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowNanos() const = 0;
};

}  // namespace hw
