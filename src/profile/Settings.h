#pragma once
// The steering setting as a scene component: the menu's settings dialog reads and writes it, and
// the level scene's vehicle setup reads it. The value lives in the profile under "controls"
// (0 tilt, 1 on-screen buttons, anything else the steering wheel); see SettingsProfile.
#include <cstdint>

#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class Settings : public Component {
 public:
  // Starts before the components that read the scheme in their own Start (the level's vehicle
  // setup), so a new profile's default is in place when they look.
  static constexpr int kExecutionOrder = -50;

  // While the profile is new (the garage has never been opened) the scheme goes back to 1 here.
  void Start() override;

  void SetDefaultSettings();
  // Stores `value` as it is: the drop-down only ever passes one of its own option indexes.
  void SaveControls(int32_t value);
  // The stored scheme, 0 when there is none.
  int32_t GetControls() const;

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
