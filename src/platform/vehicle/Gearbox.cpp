#include "platform/vehicle/Gearbox.h"

#include <algorithm>

namespace hw {

namespace {
constexpr float kUpshiftAt = 0.92f;    // of the gear's band top
constexpr float kDownshiftAt = 0.6f;   // of the band top of the gear below
}  // namespace

void Gearbox::Step(float speedKmh, float maxSpeedKmh, int gearCount, float shiftDelay, float dt) {
  gearCount = std::max(gearCount, 1);
  gear_ = std::clamp(gear_, 0, gearCount - 1);
  if (shifting_) {
    timer_ += dt;
    if (timer_ + 1e-6f >= shiftDelay) {
      gear_ = target_;
      shifting_ = false;
    }
    return;
  }
  float band = std::max(maxSpeedKmh, 1.f) / static_cast<float>(gearCount);
  float top = band * static_cast<float>(gear_ + 1);
  int next = gear_;
  if (gear_ + 1 < gearCount && speedKmh > top * kUpshiftAt)
    next = gear_ + 1;
  else if (gear_ > 0 && speedKmh < band * static_cast<float>(gear_) * kDownshiftAt)
    next = gear_ - 1;
  if (next == gear_) return;
  if (shiftDelay <= 0.f) {
    gear_ = next;
    return;
  }
  target_ = next;
  shifting_ = true;
  timer_ = 0.f;
}

float Gearbox::TorqueFactor(int gearCount) const {
  if (shifting_) return 0.f;
  // First gear gets the full torque; the top gear about a third.
  float t = gearCount > 1 ? static_cast<float>(gear_) / static_cast<float>(gearCount - 1) : 0.f;
  return 1.f - 0.65f * t;
}

float Gearbox::GearTopSpeed(float maxSpeedKmh, int gearCount) const {
  gearCount = std::max(gearCount, 1);
  return std::max(maxSpeedKmh, 1.f) * static_cast<float>(gear_ + 1) / static_cast<float>(gearCount);
}

}  // namespace hw
