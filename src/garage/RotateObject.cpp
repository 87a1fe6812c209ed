/*
 * Turns the garage's displayed vehicle from pointer input. Rotate takes one of three paths, for a
 * press, a released pointer or a drag, and the last two turn through Turn, which asks for the
 * current vehicle on every call. A drag leaves its amount and sign behind, and coasting starts
 * from them.
 */
#include "garage/RotateObject.h"

#include <cmath>

#include "garage/GarageController.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

namespace {
constexpr float kCoastLow = 0.5f;  // the coasting band's lower edge, degrees per call
constexpr float kCoastStep = 0.05f;
}  // namespace

void RotateObject::Turn(float degrees) {
  GameObject* vehicle = GarageController ? GarageController->CurrentVehicle() : nullptr;
  if (vehicle) vehicle->transform().Rotate(math::kUp, degrees, Space::Self);
}

void RotateObject::Rotate() {
  const Input& in = input();
  if (in.GetMouseButtonDown(0)) {
    f_difX = 0.f;
    return;
  }
  if (!in.GetMouseButton(0)) {
    // Coasting: from any amount, 0.05 per call towards 0.5 .. 0.55, where it stays.
    if (f_difX > kCoastLow) f_difX -= kCoastStep;
    // A second test, not an else: 0.52 drops to 0.47 above and is lifted back to 0.52 here, within
    // one call.
    if (f_difX < kCoastLow) f_difX += kCoastStep;
    Turn(f_difX * static_cast<float>(i_direction));
    return;
  }
  const float a = in.GetAxis("Mouse X");
  // f_lastX holds the previous axis value negated, so this is the size of the sum of both: after
  // 2, a reading of 3 gives |-2 - 3| = 5, and since -2 < 3 the vehicle turns by -5. A sum of 0
  // turns nothing and keeps the old direction.
  f_difX = std::fabs(f_lastX - a);
  if (f_lastX < a) {
    i_direction = -1;
    Turn(-f_difX);
  } else if (f_lastX > a) {
    i_direction = 1;
    Turn(f_difX);
  }
  f_lastX = -a;
}

void RotateObject::Describe(TypeBuilder& t) {
  t.Field("GarageController", &RotateObject::GarageController).Op("Rotate", &RotateObject::Rotate);
}

}  // namespace hw
