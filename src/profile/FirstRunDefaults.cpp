/*
 * Fills a new profile with its starting values inside one profile change; the firstrun flag
 * decides whether there is anything to do.
 */
#include "profile/FirstRunDefaults.h"

#include "profile/CoinsController.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"
#include "profile/UpgradeController.h"
#include "profile/VehicleSettings.h"

namespace hw {

FirstRunDefaults::Outcome FirstRunDefaults::WriteIfNewProfile(Engine& engine,
                                                              const std::vector<VehicleSettings*>& vehicles,
                                                              UpgradeController& upgrades, CoinsController& coins) {
  if (profile::ReadInt(engine, keys::kFirstRun) != 0) return Outcome::AlreadySetUp;
  // Opened before the first write, so the writes made through the vehicles and the upgrade
  // controller belong to it too.
  profile::Change change(engine);
  // A null entry still uses up its index, so later vehicles keep their own keys.
  for (size_t i = 0; i < vehicles.size(); ++i)
    if (vehicles[i]) vehicles[i]->SetDefaultSettings(static_cast<int>(i));
  profile::WriteInt(engine, keys::kSelectedLevel, 0);
  profile::WriteInt(engine, keys::kCoins, coins.GetCurrentCoins());
  upgrades.SetDefaultValues(vehicles);
  profile::WriteInt(engine, keys::kFirstRun, 1);
  return change.Commit() ? Outcome::Written : Outcome::NotSaved;
}

}  // namespace hw
