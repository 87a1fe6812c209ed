#pragma once
// An automatic gearbox: each gear covers an equal band of the speed range. Shifting takes
// `shiftDelay` seconds during which the engine drives nothing (the clutch is out).
namespace hw {

class Gearbox {
 public:
  // Advances the gearbox by dt at the given forward speed (km/h) and top speed (km/h).
  void Step(float speedKmh, float maxSpeedKmh, int gearCount, float shiftDelay, float dt);

  int gear() const { return gear_; }  // 0 = first
  bool shifting() const { return shifting_; }
  // Share of the engine's torque that reaches the wheels: falls with each gear; 0 while shifting.
  float TorqueFactor(int gearCount) const;
  // Highest wheel surface speed (km/h) the engine can turn in the current gear.
  float GearTopSpeed(float maxSpeedKmh, int gearCount) const;
  void Reset() { *this = Gearbox{}; }

 private:
  int gear_ = 0;
  int target_ = 0;
  bool shifting_ = false;
  float timer_ = 0.f;
};

}  // namespace hw
