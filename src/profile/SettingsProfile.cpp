/*
 * Reads and writes the steering scheme directly in the profile store.
 */
#include "profile/SettingsProfile.h"

#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

int32_t SettingsProfile::GetControls() { return profile::ReadInt(keys::kControls); }

void SettingsProfile::SaveControls(int32_t value) { profile::WriteInt(keys::kControls, value); }

void SettingsProfile::SetDefaultSettings() { profile::WriteInt(keys::kControls, 1); }

bool SettingsProfile::ApplyNewProfileDefaults() {
  // "firstrun" is only read here, so every call sets the scheme again until that key is written
  // elsewhere.
  if (profile::ReadInt(keys::kFirstRun) != 0) return false;
  SetDefaultSettings();
  return true;
}

}  // namespace hw
