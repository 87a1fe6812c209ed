/*
 * Keeps the steering scheme as one integer in the profile, without checking its range.
 */
#include "profile/SettingsProfile.h"

#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

int32_t SettingsProfile::GetControls(Engine& engine) { return profile::ReadInt(engine, keys::kControls); }

void SettingsProfile::SaveControls(Engine& engine, int32_t value) { profile::WriteInt(engine, keys::kControls, value); }

void SettingsProfile::SetDefaultSettings(Engine& engine) { profile::WriteInt(engine, keys::kControls, 1); }

bool SettingsProfile::ApplyNewProfileDefaults(Engine& engine) {
  // The flag is only read here; FirstRunDefaults sets it. Until then each call writes 1 again.
  if (profile::ReadInt(engine, keys::kFirstRun) != 0) return false;
  SetDefaultSettings(engine);
  return true;
}

}  // namespace hw
