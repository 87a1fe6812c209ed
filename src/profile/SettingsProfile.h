#pragma once
// The profile side of the settings: the steering scheme under "controls" (0 tilt, 1 neither tilt
// nor steering wheel, anything else the on-screen wheel). The Settings component forwards to these.
#include <cstdint>

namespace hw {

class Engine;

class SettingsProfile {
 public:
  // The stored scheme, 0 when absent.
  static int32_t GetControls(Engine& engine);
  static void SaveControls(Engine& engine, int32_t value);
  // "controls" = 1.
  static void SetDefaultSettings(Engine& engine);
  // What the Settings component does when its scene starts: while the profile is new ("firstrun"
  // reads 0) the scheme is set to 1. Returns whether it wrote.
  static bool ApplyNewProfileDefaults(Engine& engine);
};

}  // namespace hw
