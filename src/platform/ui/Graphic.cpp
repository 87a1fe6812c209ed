/*
 * Registers the fields that Dropdown, Image, Slider and Text extend with their own.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void Graphic::Describe(TypeBuilder& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace hw
