/*
 * Gives a new profile its starting values inside one profile change, so an early return or a
 * failed commit leaves nothing half set up.
 */
#include "profile/FirstRunDefaults.h"

#include "profile/CoinsController.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"
#include "profile/UpgradeController.h"
#include "profile/VehicleSettings.h"

namespace hw {

FirstRunDefaults::Outcome FirstRunDefaults::WriteIfNewProfile(const std::vector<VehicleSettings*>& vehicles,
                                                              UpgradeController& upgrades, CoinsController& coins) {
  if (profile::ReadInt(keys::kFirstRun) != 0) return Outcome::AlreadySetUp;
  profile::Change change;
  // The index is the position in the list, and a null entry still uses its number: in {A, null,
  // B}, B gets index 2.
  for (size_t i = 0; i < vehicles.size(); ++i)
    if (vehicles[i]) vehicles[i]->SetDefaultSettings(static_cast<int>(i));
  profile::WriteInt(keys::kSelectedLevel, 0);
  profile::WriteInt(keys::kCoins, coins.GetCurrentCoins());
  upgrades.SetDefaultValues(vehicles);
  profile::WriteInt(keys::kFirstRun, 1);
  return change.Commit() ? Outcome::Written : Outcome::NotSaved;
}

}  // namespace hw
