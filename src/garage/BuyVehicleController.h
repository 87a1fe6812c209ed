#pragma once
// Ownership of the vehicles and the lock overlay: a vehicle is owned exactly when
// "vehicle_<i>_unlocked" holds 1. Over a vehicle the player does not own the garage shows the
// lock overlay and the buy button; the price text shows the vehicle's purchase price either way.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class GarageController;
class Text;
class TypeBuilder;

class BuyVehicleController : public Component {
 public:
  // Scene-set.
  Ref<hw::GarageController> GarageController;
  Ref<GameObject> locked_gui;
  Ref<GameObject> buy_button;
  Ref<Text> vehicle_price;

  bool IsUnlocked(int i);
  void BuyVehicle(int i);
  void RefreshLocked(int i);

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
