#pragma once
// The player's steering scheme under "controls" (0 tilt, 1 on-screen buttons, anything else the
// on-screen wheel). Sits in the menu and the level scene; while the profile is new it sets the
// scheme to 1 whenever its scene starts.
#include <cstdint>

#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class Settings : public Component {
 public:
  void Start() override;
  void SetDefaultSettings();
  void SaveControls(int32_t value);
  int32_t GetControls();

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
