#pragma once
// On-screen driving controls: gas and brake pedals in every steering scheme, left/right buttons
// for the buttons scheme, a steering wheel to drag for the wheel scheme (tilt needs neither). They
// drive the vehicle controller they are handed, and do nothing until then. A control writes only
// when its own state changes, so keyboard, gamepad and the autopilot keep working beside them.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class TypeBuilder;
class VehicleController;

class TouchDriving : public Component {
 public:
  // Read before the vehicles' fixed steps, so a finger drives the truck in the frame it lands.
  static constexpr int kExecutionOrder = -100;

  Ref<GameObject> gas_pedal;
  Ref<GameObject> brake_pedal;
  Ref<GameObject> left_button;
  Ref<GameObject> right_button;
  Ref<GameObject> steering_wheel;

  // The vehicle to drive from now on; null stops driving. Not a scene field: whoever brings the
  // vehicle up hands it over.
  void Drive(VehicleController* car);

  // The controls are read at the first fixed step of a frame (before the vehicle's own step) and
  // again at Update, for frames without a fixed step (a paused game).
  void FixedUpdate() override { ReadControls(); }
  void Update() override { ReadControls(); }
  static void Describe(TypeBuilder& t);

 private:
  void ReadControls();
  bool Pressed(const Ref<GameObject>& control) const;
  void ShowFor(VehicleController& car);
  Ref<VehicleController> car_;
  bool gas_ = false, brake_ = false, left_ = false, right_ = false, wheel_ = false;
  int wheelFinger_ = 0;  // the pointer holding the wheel, while wheel_
};

}  // namespace hw
