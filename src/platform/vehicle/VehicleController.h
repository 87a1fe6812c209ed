#pragma once
// The player vehicle's controller. It sits on the vehicle's root object, next to its Rigidbody,
// with WheelColliders below it: those ahead of the body's centre steer, the others are driven
// (or all, or the front ones, as `driveWheels` says).
//
// Each physics step it reads the driver (keyboard, gamepad and the touch scheme its flags choose),
// runs the automatic gearbox, drives, brakes and steers the wheels, and holds the vehicle to its
// maximum speed. Gas with the brake key held spins the driven wheels while the others brake.
// The level reads `speed()` (km/h) and `tireBurn()`; the UI writes the on-screen controls.
#include <vector>

#include "platform/core/Component.h"
#include "platform/vehicle/DriverControls.h"
#include "platform/vehicle/Gearbox.h"

namespace hw {

class Rigidbody;
class TypeBuilder;
class WheelCollider;

class VehicleController : public Component {
 public:
  // Scene-set; the level's vehicle setup writes the first six from the stored stats and settings.
  float maximumSpeed = 120.f;   // km/h
  float engineTorque = 2500.f;  // newton metres at the driven wheels in first gear, shared among them
  float brakeTorque = 3000.f;   // newton metres per wheel
  float gearShiftDelay = 0.4f;  // seconds without drive while changing gear
  bool tiltSteering = false;    // steer by tilting the device (wins over the wheel when both are on)
  bool steeringWheel = false;   // steer with an on-screen wheel (neither flag: left/right buttons)

  int gears = 5;
  int driveWheels = 0;              // 0: rear, 1: front, 2: all
  float maxSteerAngle = 35.f;       // degrees, at rest
  float highSpeedSteerAngle = 8.f;  // degrees, at maximum speed
  float steerRate = 4.f;            // steering input change per second
  float maximumReverseSpeed = 25.f; // km/h
  float engineBraking = 150.f;      // newton metres per wheel with no pedal pressed
  float tireBurnSlip = 4.f;         // units/s of wheel spin over ground speed that burns the tyres
  float tiltSensitivity = 2.5f;     // steering per g of sideways tilt

  // State read by the game.
  float speed() const { return speedKmh_; }  // km/h, the size of the velocity
  float forwardSpeed() const { return forwardKmh_; }  // km/h, negative when rolling backwards
  bool tireBurn() const { return tireBurn_; }
  int gear() const { return gearbox_.gear(); }
  bool shifting() const { return gearbox_.shifting(); }
  float steering() const { return steer_; }  // -1..1 as applied
  // The engine's speed: the driven wheels' spin over the most the current gear allows, 0..1
  // (1 at the rev limiter; a burnout reaches it standing still). For the engine note.
  float revs() const { return revs_; }
  float throttle() const { return throttle_; }  // 0..1, the pedal that is driving the engine
  SteeringScheme steeringScheme() const;

  // The on-screen controls; the UI writes them while the player touches them, directly or
  // through the operations below (which scenes can bind to pointer down/up events by name).
  OnScreenControls controls;
  void PressGas() { controls.gas = true; }
  void ReleaseGas() { controls.gas = false; }
  void PressBrake() { controls.brake = true; }
  void ReleaseBrake() { controls.brake = false; }
  void PressLeft() { controls.left = true; }
  void ReleaseLeft() { controls.left = false; }
  void PressRight() { controls.right = true; }
  void ReleaseRight() { controls.right = false; }
  void SetSteeringWheel(float v) { controls.wheel = v < -1.f ? -1.f : (v > 1.f ? 1.f : v); }

  // A driver in code (the autopilot) steers through here, -1..1, in place of the player's steering
  // and without touching the player's scheme or the controls on screen; cleared, the player's
  // scheme steers again. Pedals it presses through `controls`, as the player does.
  void SetSteeringOverride(float v) {
    steerOverride_ = v < -1.f ? -1.f : (v > 1.f ? 1.f : v);
    steerOverridden_ = true;
  }
  void ClearSteeringOverride() { steerOverridden_ = false; }
  bool steeringOverridden() const { return steerOverridden_; }

  // Not owned; null: none. Must outlive the controller or be cleared first.
  void SetDriverFeed(DriverFeed* feed) { feed_ = feed; }
  DriverFeed* driverFeed() const { return feed_; }

  void Start() override;
  void FixedUpdate() override;

  static void Describe(TypeBuilder& t);

 private:
  void FindWheels();
  void Drive(const DriverRequest& in, float dt);

  Rigidbody* body_ = nullptr;
  std::vector<WheelCollider*> wheels_;
  std::vector<bool> front_;
  std::vector<bool> driven_;
  Gearbox gearbox_;
  float speedKmh_ = 0.f;
  float forwardKmh_ = 0.f;
  float steer_ = 0.f;
  bool tireBurn_ = false;
  float revs_ = 0.f;
  float throttle_ = 0.f;
  float steerOverride_ = 0.f;
  bool steerOverridden_ = false;
  DriverFeed* feed_ = nullptr;
};

}  // namespace hw
