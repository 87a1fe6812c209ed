/*
 * Passes the scene component's calls on to SettingsProfile, adding only the engine, so code
 * without the component works on the same stored scheme.
 */
#include "profile/Settings.h"

#include "platform/core/TypeBuilder.h"
#include "profile/SettingsProfile.h"

namespace hw {

void Settings::Start() { SettingsProfile::ApplyNewProfileDefaults(engine()); }

void Settings::SetDefaultSettings() { SettingsProfile::SetDefaultSettings(engine()); }

void Settings::SaveControls(int32_t value) { SettingsProfile::SaveControls(engine(), value); }

int32_t Settings::GetControls() const { return SettingsProfile::GetControls(engine()); }

void Settings::Describe(TypeBuilder& t) {
  // GetControls is not among the operations registered by name.
  t.Op("SetDefaultSettings", &Settings::SetDefaultSettings).Op("SaveControls", &Settings::SaveControls);
}

}  // namespace hw
