/*
 * Brings the chosen vehicle into play in one pass: SelectVehicle activates it and aims the camera,
 * then ConfigureVehicle connects the touch controls and copies the stored stats into its
 * controller. The stats come from VehicleConfiguration and the steering scheme from Settings.
 * Missing pieces skip only the steps that depend on them.
 */
#include "level/VehicleSelection.h"

#include "level/VehicleConfiguration.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/minimap/Minimap.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/TouchDriving.h"
#include "platform/vehicle/VehicleController.h"
#include "profile/Settings.h"

namespace hw {

void VehicleSelection::SelectVehicle() {
  if (!VehicleConfiguration) return;
  int selected = VehicleConfiguration->GetSelectedVehicle();
  for (size_t i = 0; i < vehicles.size(); ++i) {
    // An index outside the list matches nothing, so no vehicle is activated and the camera keeps
    // its target.
    if (static_cast<int>(i) != selected) continue;
    GameObject* vehicle = vehicles[i].get();
    if (!vehicle) continue;
    vehicle->SetActive(true);
    if (Camera) Camera->SetTarget(&vehicle->transform());
    ConfigureVehicle(vehicle);
  }
}

void VehicleSelection::ConfigureVehicle(GameObject* vehicle) {
  if (!vehicle || !VehicleConfiguration) return;
  VehicleController* car = vehicle->GetComponent<VehicleController>();
  carController_ = Ref<VehicleController>(car);
  // Done before the null check, so the controls are also handed a null when the vehicle has no
  // controller.
  HandToTouchControls(car);
  if (car) car->maximumSpeed = VehicleConfiguration->GetSpeed();
  // A vehicle without an inside camera is configured all the same.
  if (Transform* inside = vehicle->transform().Find(kInsideCameraName)) {  // a direct child
    insideCamera = Ref<GameObject>(inside->gameObject());
    // Starts switched off, and insideCamera keeps the reference because the object is inactive
    // from here on.
    inside->gameObject()->SetActive(false);
  }
  // Placed after the camera step, so a vehicle without a controller still has its inside camera
  // found and switched off.
  if (!car) return;
  car->engineTorque = VehicleConfiguration->GetAcceleration();
  // Without the upgrade, the controller keeps the shift delay it already has.
  if (VehicleConfiguration->GetAccelerationUpgraded() >= 1) car->gearShiftDelay = kUpgradedGearShiftDelay;
  car->brakeTorque = VehicleConfiguration->GetBrakes();
  if (!Settings) return;
  // Scheme 0 turns tilt on, 1 turns tilt and wheel off, and any other value turns the wheel on. A
  // flag that a case does not mention keeps its current value.
  switch (Settings->GetControls()) {
    case 0:
      car->tiltSteering = true;
      break;
    case 1:
      car->tiltSteering = false;
      car->steeringWheel = false;
      break;
    default:
      car->steeringWheel = true;
      break;
  }
}

// The on-screen controls of the scene, shown or not, drive the truck brought up last.
void VehicleSelection::HandToTouchControls(VehicleController* car) {
  // Searches the whole scene from its roots, since the controls are not part of the vehicle. Roots
  // no longer alive are passed over.
  for (auto& root : engine().roots())
    if (root->IsAlive())
      for (TouchDriving* controls : root->GetComponentsInChildren<TouchDriving>(true)) controls->Drive(car);
}

void VehicleSelection::Describe(TypeBuilder& t) {
  t.Field("VehicleConfiguration", &VehicleSelection::VehicleConfiguration)
      .Field("Settings", &VehicleSelection::Settings)
      .Field("Camera", &VehicleSelection::Camera)
      .Field("vehicles", &VehicleSelection::vehicles)
      .Field("minimap", &VehicleSelection::minimap)
      .Field("vehicle_arrows", &VehicleSelection::vehicle_arrows)
      .Op("SelectVehicle", &VehicleSelection::SelectVehicle);
}

}  // namespace hw
