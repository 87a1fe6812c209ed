#pragma once
// How the profile's integer flags are read: ownership counts only when the value is exactly 1,
// a paid or shown flag whenever it is not 0.
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw::profile {

inline bool IsVehicleOwned(Engine& engine, int i) { return ReadInt(engine, keys::VehicleUnlocked(i)) == 1; }
inline bool IsLevelAwardPaid(Engine& engine, int n) { return ReadInt(engine, keys::LevelAwarded(n)) != 0; }
inline bool IsTutorialShown(Engine& engine, int n) { return ReadInt(engine, keys::Tutorial(n)) != 0; }
inline bool IsAccelerationUpgraded(Engine& engine, int i) {
  return ReadInt(engine, keys::VehicleAccelerationUpgraded(i)) >= 1;
}

}  // namespace hw::profile
