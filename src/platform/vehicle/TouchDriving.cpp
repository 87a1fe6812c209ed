/*
 * Turns fingers on the on-screen controls into calls on the car. Pedals and buttons are compared
 * with their remembered state and send a press or release only on a change, so a second read in
 * the same frame with nothing changed sends none. The wheel is written on each read while a finger
 * holds it, and once with 0 when it is let go.
 */
#include "platform/vehicle/TouchDriving.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/VehicleController.h"

namespace hw {

bool TouchDriving::Pressed(const Ref<GameObject>& control) const {
  UiSystem* ui = engine().services().Find<UiSystem>();
  return ui && control && control->ActiveInHierarchy() && ui->PressesOver(*control) > 0;
}

void TouchDriving::ShowFor(VehicleController& car) {
  SteeringScheme scheme = car.steeringScheme();
  if (left_button) left_button->SetActive(scheme == SteeringScheme::Buttons);
  if (right_button) right_button->SetActive(scheme == SteeringScheme::Buttons);
  if (steering_wheel) steering_wheel->SetActive(scheme == SteeringScheme::Wheel);
}

void TouchDriving::Drive(VehicleController* car) { car_ = Ref<VehicleController>(car); }

void TouchDriving::ReadControls() {
  VehicleController* car = car_.get();
  if (!car) return;
  // Comes before the reads: a button hidden by a scheme change then counts as not pressed, and its
  // release is sent in this same call.
  ShowFor(*car);
  auto edge = [](bool now, bool& was, auto&& press, auto&& release) {
    if (now == was) return;
    was = now;
    now ? press() : release();
  };
  edge(Pressed(gas_pedal), gas_, [&] { car->PressGas(); }, [&] { car->ReleaseGas(); });
  edge(Pressed(brake_pedal), brake_, [&] { car->PressBrake(); }, [&] { car->ReleaseBrake(); });
  edge(Pressed(left_button), left_, [&] { car->PressLeft(); }, [&] { car->ReleaseLeft(); });
  edge(Pressed(right_button), right_, [&] { car->PressRight(); }, [&] { car->ReleaseRight(); });

  // The wheel follows the finger that took hold of it, by its sideways offset from the wheel's
  // centre, until that finger lifts (wherever it has slid to); then it springs back to centre.
  UiSystem* ui = engine().services().Find<UiSystem>();
  UiRect rect;
  // A zero width counts as not shown, because the offset is divided by it below.
  bool shown = ui && steering_wheel && steering_wheel->ActiveInHierarchy() && ui->RectOf(*steering_wheel, rect) &&
               rect.size().x > 0.f;
  const Touch* finger = wheel_ && shown ? input().FindPointer(wheelFinger_) : nullptr;
  if (finger && finger->phase == Touch::Phase::Ended) finger = nullptr;
  // Also runs when the holding finger has just lifted, so another one already on the wheel takes
  // over with no 0 in between.
  if (!finger && shown)
    for (const Touch& p : input().pointers())
      if (p.phase != Touch::Phase::Ended && rect.Contains(p.position)) {
        finger = &p;
        break;
      }
  if (finger) {
    wheelFinger_ = finger->id;
    // On a wheel 200 wide centred at 300, a finger at 350 gives 0.5; past the rim the value goes
    // beyond 1.
    car->SetSteeringWheel((finger->position.x - rect.center().x) / (rect.size().x * 0.5f));
  } else if (wheel_) {
    car->SetSteeringWheel(0.f);
  }
  wheel_ = finger != nullptr;
}

void TouchDriving::Describe(TypeBuilder& t) {
  t.Field("gas_pedal", &TouchDriving::gas_pedal)
      .Field("brake_pedal", &TouchDriving::brake_pedal)
      .Field("left_button", &TouchDriving::left_button)
      .Field("right_button", &TouchDriving::right_button)
      .Field("steering_wheel", &TouchDriving::steering_wheel);
}

}  // namespace hw
