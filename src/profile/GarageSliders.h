#pragma once
// The garage's three stat sliders, shared by every vehicle; each slider's maximum is that stat's
// ceiling. The garage controller derives from this, so the upgrade economy can reach the sliders
// without knowing the garage. Not a component of its own: only derived types are registered.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Slider.h"

namespace hw {

class TypeBuilder;

class GarageSliders : public Component {
 public:
  // Scene-set.
  Ref<Slider> speed_slider;
  Ref<Slider> acceleration_slider;
  Ref<Slider> brakes_slider;

  // A derived type calls this first from its own Describe.
  static void Describe(TypeBuilder& t);

 protected:
  GarageSliders() = default;
};

}  // namespace hw
