#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

float Slider::Constrain(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  return math::Clamp(v, lo, hi);
}

void Slider::SetValue(float v) {
  float c = Constrain(v);
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(Arg::Number(c));
}

void Slider::SetValueWithoutNotify(float v) { value_ = Constrain(v); }

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.f : math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Describe(TypeBuilder& t) {
  t.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("interactable", &Slider::interactable)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Op("SetValue", &Slider::SetValue);
}

}  // namespace hw
