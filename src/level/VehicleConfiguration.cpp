/*
 * Looks up the selected vehicle's stats in the profile, under keys built from its number. Nothing
 * is cached: each getter reads the selection again, so a change of vehicle or stat shows at the
 * next call.
 */
#include "level/VehicleConfiguration.h"

#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

int32_t VehicleConfiguration::GetSelectedVehicle() const { return profile::ReadInt(engine(), keys::kSelectedVehicle); }
float VehicleConfiguration::GetSpeed() const {
  return profile::ReadFloat(engine(), keys::VehicleSpeed(GetSelectedVehicle()));
}
float VehicleConfiguration::GetAcceleration() const {
  return profile::ReadFloat(engine(), keys::VehicleAcceleration(GetSelectedVehicle()));
}
float VehicleConfiguration::GetBrakes() const {
  return profile::ReadFloat(engine(), keys::VehicleBrakes(GetSelectedVehicle()));
}
int32_t VehicleConfiguration::GetAccelerationUpgraded() const {
  return profile::ReadInt(engine(), keys::VehicleAccelerationUpgraded(GetSelectedVehicle()));
}

}  // namespace hw
