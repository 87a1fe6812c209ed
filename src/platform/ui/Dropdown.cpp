/*
 * Holds a chosen index into a list of strings and draws the closed box and the list hanging below
 * it. SetValue and SetValueWithoutNotify both store through Clamp, and only SetValue fires the
 * event. OptionRect is the single source of row geometry, so PaintList draws rows exactly where
 * OptionAt finds them. A press on the box only toggles the list; choosing a row takes OptionAt for
 * the index and then SetValue.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"

namespace hw {

int Dropdown::Clamp(int index) const {
  // Index 0 is returned here although no option exists, so a reader of options must test for empty
  // first, as captionText does.
  if (options.empty()) return 0;
  return std::max(0, std::min(index, static_cast<int>(options.size()) - 1));
}

void Dropdown::SetValueWithoutNotify(int index) { value_ = Clamp(index); }

void Dropdown::SetValue(int index) {
  int c = Clamp(index);
  // Compared after clamping: with three options and index 2 chosen, SetValue(9) becomes 2 and
  // fires nothing.
  if (c == value_) return;
  // Stored before the event fires, so a listener that calls value() reads the new index.
  value_ = c;
  // Each binding gets what its operation takes: the index for a number, else this drop-down;
  // listeners added in code see the drop-down.
  onValueChanged.InvokeWithNumber(Arg::Of(this), Arg::Number(c));
}

const std::string& Dropdown::captionText() const {
  static const std::string none;
  // Clamped again because options is public and may have shrunk since value_ was stored.
  return options.empty() ? none : options[static_cast<size_t>(Clamp(value_))];
}

UiRect Dropdown::OptionRect(const UiRect& r, int index) const {
  float h = r.size().y;
  UiRect o;
  // Y grows upwards, so rows step down from the bottom edge of the box: for a box from y 100 to
  // 140, row 1 spans 20 to 60.
  o.max = Vec2(r.max.x, r.min.y - h * static_cast<float>(index));
  o.min = Vec2(r.min.x, o.max.y - h);
  return o;
}

int Dropdown::OptionAt(Vec2 p, const UiRect& r) const {
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (OptionRect(r, i).Contains(p)) return i;
  return -1;
}

void Dropdown::Paint(UiPainter& p, const UiRect& r, const Vec4& tint) {
  p.Fill(r, color * tint);
  float pad = 10.f * p.scale();
  // The text stops short of a square at the right end, as wide as the box is high, which holds the
  // arrow.
  UiRect text{{r.min.x + pad, r.min.y}, {r.max.x - r.size().y, r.max.y}};
  p.DrawText(captionText(), text, fontSize, textColor * tint, TextAnchor::MiddleLeft, false);
  UiRect arrow{{r.max.x - r.size().y, r.min.y}, r.max};
  p.DrawText(expanded_ ? "\u25B2" : "\u25BC", arrow, fontSize * 0.8f, textColor * tint, TextAnchor::MiddleCenter, false);
}

void Dropdown::PaintList(UiPainter& p, const UiRect& r) {
  float pad = 10.f * p.scale();
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    UiRect o = OptionRect(r, i);
    p.Fill(o, i == value_ ? selectedColor : listColor);
    p.DrawText(options[static_cast<size_t>(i)], {{o.min.x + pad, o.min.y}, o.max}, fontSize, textColor,
               TextAnchor::MiddleLeft, false);
  }
}

void Dropdown::OnUiPointerDown(const PointerEventData&) {
  Canvas::SoundClick(*this);
  if (expanded_)
    Hide();
  else
    Show();
}

void Dropdown::Describe(TypeBuilder& t) {
  Graphic::Describe(t);
  // The value field is bound straight to value_, past Clamp; Awake brings it into range.
  t.Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value_)
      .Field("interactable", &Dropdown::interactable)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Field("fontSize", &Dropdown::fontSize)
      .Field("textColor", &Dropdown::textColor)
      .Field("listColor", &Dropdown::listColor)
      .Field("selectedColor", &Dropdown::selectedColor)
      .Op("SetValue", &Dropdown::SetValue)
      .Op("Show", &Dropdown::Show)
      .Op("Hide", &Dropdown::Hide);
}

}  // namespace hw
