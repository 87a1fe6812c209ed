/*
 * Stores a vehicle's scene-set starting stats and its unlocked flag in the profile, under keys
 * built from the index the caller passes; the component doesn't know its own index, so the caller
 * must pair each vehicle with the right one.
 */
#include "profile/VehicleSettings.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

void VehicleSettings::SetDefaultSettings(int i) {
  profile::WriteFloat(engine(), keys::VehicleSpeed(i), speed);
  profile::WriteFloat(engine(), keys::VehicleAcceleration(i), acceleration);
  profile::WriteFloat(engine(), keys::VehicleBrakes(i), brakes);
  profile::WriteInt(engine(), keys::VehicleUnlocked(i), i == 0 ? 1 : 0);
}

void VehicleSettings::Describe(TypeBuilder& t) {
  t.Field("speed", &VehicleSettings::speed)
      .Field("acceleration", &VehicleSettings::acceleration)
      .Field("brakes", &VehicleSettings::brakes)
      .Op("SetDefaultSettings", &VehicleSettings::SetDefaultSettings);
}

}  // namespace hw
