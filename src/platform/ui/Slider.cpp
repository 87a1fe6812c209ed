/*
 * Maps a pointer position to a value between two limits and draws that value as a filled track.
 * Presses and drags go through ValueAt and then SetValue, which constrains the value and fires the
 * event only on a change. Paint goes the opposite way, from value to position, through
 * normalizedValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"

namespace hw {

float Slider::Constrain(float v) const {
  // The limits are put in order for the clamp, so a slider whose minimum exceeds its maximum works
  // and runs backwards.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  // Clamping comes after rounding so the limits win: with a maximum of 2.5, 2.5 rounds to 3 and
  // ends at 2.5.
  return math::Clamp(v, lo, hi);
}

void Slider::SetValue(float v) {
  float c = Constrain(v);
  // Dragging within the same whole number therefore fires nothing.
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(Arg::Number(c));
}

void Slider::OnUiPointerDown(const PointerEventData& e) {
  Canvas::SoundClick(*this);  // a press clicks like a button; the drag that follows does not
  SetValue(ValueAt(e.position.x, e.rect));
}

void Slider::SetValueWithoutNotify(float v) { value_ = Constrain(v); }

float Slider::normalizedValue() const {
  // Equal limits would divide by zero, so they count as an empty slider.
  return maxValue == minValue ? 0.f : math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

float Slider::ValueAt(float x, const UiRect& r) const {
  float w = r.size().x;
  // A pointer beyond either end picks that end, and a rectangle without width picks minValue. On a
  // rectangle from x 100 to 300, x 150 gives 0.25, which is 2.5 on a range of 0 to 10.
  float n = w > 0 ? math::Clamp01((x - r.min.x) / w) : 0.f;
  return minValue + (maxValue - minValue) * n;
}

void Slider::Paint(UiPainter& p, const UiRect& r, const Vec4& tint) {
  // The track is a third of the height, centred; the handle is as high as the rect.
  float h = r.size().y;
  UiRect track{{r.min.x, r.center().y - h / 6.f}, {r.max.x, r.center().y + h / 6.f}};
  p.Fill(track, color * tint);
  float x = r.min.x + r.size().x * normalizedValue();
  if (x > r.min.x) p.Fill({track.min, {x, track.max.y}}, fillColor * tint);
  if (showHandle) {
    // The handle keeps a width of at least 4 pixels on a very low slider.
    float half = std::max(2.f, h * 0.25f);
    p.Fill({{x - half, r.min.y}, {x + half, r.max.y}}, handleColor * tint);
  }
}

void Slider::Describe(TypeBuilder& t) {
  Graphic::Describe(t);
  t.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("interactable", &Slider::interactable)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Field("fillColor", &Slider::fillColor)
      .Field("handleColor", &Slider::handleColor)
      .Field("showHandle", &Slider::showHandle)
      .Op("SetValue", &Slider::SetValue);
}

}  // namespace hw
