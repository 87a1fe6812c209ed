/*
 * Copies one vehicle's scene-set starting stats into the profile under the keys of the index it is
 * given.
 */
#include "profile/VehicleSettings.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

void VehicleSettings::SetDefaultSettings(int i) {
  profile::WriteFloat(keys::VehicleSpeed(i), speed);
  profile::WriteFloat(keys::VehicleAcceleration(i), acceleration);
  profile::WriteFloat(keys::VehicleBrakes(i), brakes);
  // Running this again for vehicle 3 would lock it and put its stored stats back to the starting
  // values.
  profile::WriteInt(keys::VehicleUnlocked(i), i == 0 ? 1 : 0);
}

void VehicleSettings::Describe(TypeBuilder& t) {
  t.Field("speed", &VehicleSettings::speed)
      .Field("acceleration", &VehicleSettings::acceleration)
      .Field("brakes", &VehicleSettings::brakes)
      .Op("SetDefaultSettings", &VehicleSettings::SetDefaultSettings);
}

}  // namespace hw
