#pragma once
// Brings up the vehicle chosen in the garage: activates it, points the follow camera at it and
// tunes its vehicle controller from the stored stats and the player's steering scheme.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RegisteredInstance.h"

namespace hw {

class FollowCamera;
class GameObject;
class Minimap;
class Settings;
class TypeBuilder;
class VehicleConfiguration;
class VehicleController;

class VehicleSelection : public Component, public RegisteredInstance<VehicleSelection> {
 public:
  static constexpr float kUpgradedGearShiftDelay = 0.1f;  // seconds
  static constexpr const char* kInsideCameraName = "InsideCamera";

  // Scene-set.
  Ref<hw::VehicleConfiguration> VehicleConfiguration;
  Ref<hw::Settings> Settings;
  Ref<FollowCamera> Camera;
  std::vector<Ref<GameObject>> vehicles;  // by vehicle index, all inactive in the saved scene
  Ref<Minimap> minimap;                   // held; no operation reads it
  std::vector<Ref<GameObject>> vehicle_arrows;

  // Set by the configuration.
  Ref<GameObject> insideCamera;

  void Awake() override { RegisterInstance(); }
  void Start() override { SelectVehicle(); }
  void SelectVehicle();
  void ConfigureVehicle(GameObject* vehicle);
  VehicleController* CarController() const { return carController_.get(); }

  static void Describe(TypeBuilder& t);

 private:
  void HandToTouchControls(VehicleController* car);
  Ref<VehicleController> carController_;
};

}  // namespace hw
