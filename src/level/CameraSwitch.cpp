/*
 * Switches views by activating one camera object and deactivating the other. It keeps no flag of
 * its own: whether the outside camera is active decides the direction of each click.
 */
#include "level/CameraSwitch.h"

#include "level/VehicleSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void CameraSwitch::ClickSwitchCamera() {
  VehicleSelection* selection = VehicleSelection::instance(engine());
  GameObject* inside = selection ? selection->insideCamera.get() : nullptr;
  if (mainCamera && mainCamera->ActiveInHierarchy() && inside) {
    mainCamera->SetActive(false);
    inside->SetActive(true);
  } else {
    // Also reached when there is no inside camera, so a click then keeps the outside view on.
    if (mainCamera) mainCamera->SetActive(true);
    if (inside) inside->SetActive(false);
  }
}

void CameraSwitch::Describe(TypeBuilder& t) {
  t.Field("mainCamera", &CameraSwitch::mainCamera).Op("ClickSwitchCamera", &CameraSwitch::ClickSwitchCamera);
}

}  // namespace hw
