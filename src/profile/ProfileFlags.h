#pragma once
// How the profile's integer flags are read: ownership counts only when the value is exactly 1,
// a paid or shown flag whenever it is not 0.
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw::profile {

inline bool IsVehicleOwned(int i) { return ReadInt(keys::VehicleUnlocked(i)) == 1; }
inline bool IsLevelAwardPaid(int n) { return ReadInt(keys::LevelAwarded(n)) != 0; }
inline bool IsTutorialShown(int n) { return ReadInt(keys::Tutorial(n)) != 0; }
inline bool IsAccelerationUpgraded(int i) { return ReadInt(keys::VehicleAccelerationUpgraded(i)) >= 1; }

}  // namespace hw::profile
