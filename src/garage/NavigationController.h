#pragma once
// The garage's ways out: Back (button or the device's back key) closes an open dialog first and
// otherwise returns to "Menu"; Play on an owned vehicle stores it as "selected_vehicle" and goes
// on to "SelectLevel". Play on a vehicle not owned does nothing.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class DialogController;
class GarageController;
class TypeBuilder;

class NavigationController : public Component {
 public:
  // Scene-set.
  Ref<hw::DialogController> DialogController;
  Ref<hw::GarageController> GarageController;

  void Back();
  void PlayClick();
  // The back key, once per frame.
  void Update() override;

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
