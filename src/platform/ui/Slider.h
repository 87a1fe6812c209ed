#pragma once
// A slider: a value between a minimum and a maximum, optionally snapped to whole numbers.
// Setting the value clamps (and snaps) it; a change fires onValueChanged with the new value.
// Drawn left to right as a track (the graphic colour), a fill up to the value and a handle;
// pressing or dragging on it sets the value under the pointer unless it is not interactable
// (the garage's stat bars only show values).
#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace hw {

class TypeBuilder;

class Slider : public Graphic, public PointerHandler {
 public:
  Slider() { color = Vec4(0.15f, 0.15f, 0.15f, 0.8f); }

  // Scene-set.
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool interactable = true;
  Event onValueChanged;  // receives the new value as a number
  Vec4 fillColor{0.25f, 0.65f, 0.30f, 1.f};
  Vec4 handleColor{1.f, 1.f, 1.f, 1.f};
  bool showHandle = true;

  float value() const { return value_; }
  void SetValue(float v);
  // Sets without firing onValueChanged (used when a screen shows stored values).
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  // The value a pointer at window x would pick on a slider laid out in `rect`.
  float ValueAt(float x, const UiRect& rect) const;

  void Awake() override { SetValueWithoutNotify(value_); }
  void Paint(UiPainter& painter, const UiRect& rect, const Vec4& tint) override;
  bool acceptsPointer() const override { return interactable; }
  void OnUiPointerDown(const PointerEventData& e) override;
  void OnUiDrag(const PointerEventData& e) override { SetValue(ValueAt(e.position.x, e.rect)); }

  static void Describe(TypeBuilder& t);

 private:
  float Constrain(float v) const;
  float value_ = 0.f;
};

}  // namespace hw
