#pragma once
// The level selection screen's way out: the garage (its control and the back key) and the menu.
#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class LevelNavigation : public Component {
 public:
  void Update() override;
  void GarageClick();
  void HomeClick();
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
