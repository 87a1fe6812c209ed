#pragma once
// A slider: a value between a minimum and a maximum, optionally snapped to whole numbers.
// Setting the value clamps (and snaps) it; a change fires onValueChanged with the new value.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace hw {

class TypeBuilder;

class Slider : public Component {
 public:
  // Scene-set.
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool interactable = true;
  Event onValueChanged;  // receives the new value as a number

  float value() const { return value_; }
  void SetValue(float v);
  // Sets without firing onValueChanged (used when a screen shows stored values).
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

  static void Describe(TypeBuilder& t);

 private:
  float Constrain(float v) const;
  float value_ = 0.f;
};

}  // namespace hw
