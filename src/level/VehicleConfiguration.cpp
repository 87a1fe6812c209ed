/*
 * Looks up the stats in the profile on each call, under keys built from the vehicle index stored
 * at that moment. Nothing is cached, so a changed selection shows in the next call.
 */
#include "level/VehicleConfiguration.h"

#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

int32_t VehicleConfiguration::GetSelectedVehicle() const { return profile::ReadInt(keys::kSelectedVehicle); }
float VehicleConfiguration::GetSpeed() const { return profile::ReadFloat(keys::VehicleSpeed(GetSelectedVehicle())); }
float VehicleConfiguration::GetAcceleration() const {
  return profile::ReadFloat(keys::VehicleAcceleration(GetSelectedVehicle()));
}
float VehicleConfiguration::GetBrakes() const { return profile::ReadFloat(keys::VehicleBrakes(GetSelectedVehicle())); }
// VehicleSelection treats 1 and above as upgraded.
int32_t VehicleConfiguration::GetAccelerationUpgraded() const {
  return profile::ReadInt(keys::VehicleAccelerationUpgraded(GetSelectedVehicle()));
}

}  // namespace hw
