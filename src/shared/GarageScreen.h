#pragma once
// The garage controller as the other game folders see it: the upgrade economy reads the three
// stat sliders, the social rewards redraw the coin balance after paying. The garage controller
// implements it; the readers hold a reference of this type, so they never include the garage.
#include <optional>

#include "platform/core/Component.h"

namespace hw {

class GarageScreen : public Component {
 public:
  // What a stat slider shows: the shown vehicle's stat limited to the slider's range, and the
  // slider's maximum, which is that stat's ceiling.
  struct StatSlider {
    float value = 0.f;
    float maximum = 0.f;
  };

  // Empty when the garage has no slider for that stat.
  virtual std::optional<StatSlider> SpeedSlider() const = 0;
  virtual std::optional<StatSlider> AccelerationSlider() const = 0;
  virtual std::optional<StatSlider> BrakesSlider() const = 0;

  // Shows the stored coin balance again.
  virtual void RefreshCoins() = 0;

 protected:
  GarageScreen() = default;
};

}  // namespace hw
