#pragma once
// Coins and prices are 32-bit. A sum past the limits stops at the limit instead of wrapping, so a
// balance near +2147483647 never turns into a large debt (and the arithmetic is defined).
#include <cstdint>
#include <limits>

namespace hw {

constexpr int32_t ClampToInt32(int64_t v) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}
constexpr int32_t ClampedAdd(int32_t a, int32_t b) { return ClampToInt32(int64_t{a} + b); }
constexpr int32_t ClampedSubtract(int32_t a, int32_t b) { return ClampToInt32(int64_t{a} - b); }

}  // namespace hw
