#include "garage/TouchArea.h"

#include "garage/RotateObject.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Input.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void TouchArea::Touching() {
  if (RotateInterface) RotateInterface->Rotate();
}

void TouchArea::Update() {
  // Press and drag arrive through the pointer events; the frames in between keep it coasting.
  if (coast_every_frame && !input().GetMouseButton(0)) Touching();
}

void TouchArea::Describe(TypeBuilder& t) {
  t.Field("RotateInterface", &TouchArea::RotateInterface)
      .Field("coast_every_frame", &TouchArea::coast_every_frame)
      .Op("Touching", &TouchArea::Touching);
}

}  // namespace hw
