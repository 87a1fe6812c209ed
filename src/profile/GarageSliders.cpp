/*
 * Registers the three slider references by name, so that derived types share one registration
 * instead of repeating it.
 */
#include "profile/GarageSliders.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void GarageSliders::Describe(TypeBuilder& t) {
  t.Field("speed_slider", &GarageSliders::speed_slider)
      .Field("acceleration_slider", &GarageSliders::acceleration_slider)
      .Field("brakes_slider", &GarageSliders::brakes_slider);
}

}  // namespace hw
