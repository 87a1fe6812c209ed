#pragma once
// The profile side of the settings: the steering scheme under "controls" (0 tilt, 1 neither tilt
// nor steering wheel, anything else the on-screen wheel). The Settings component forwards to these.
#include <cstdint>

namespace hw {

class SettingsProfile {
 public:
  // The stored scheme, 0 when absent.
  static int32_t GetControls();
  static void SaveControls(int32_t value);
  // "controls" = 1.
  static void SetDefaultSettings();
  // What the Settings component does when its scene starts: while the profile is new ("firstrun"
  // reads 0) the scheme is set to 1. Returns whether it wrote.
  static bool ApplyNewProfileDefaults();
};

}  // namespace hw
