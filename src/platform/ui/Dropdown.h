#pragma once
// A drop-down: shows the chosen option; a press opens the list of options below it, a press on
// an option chooses it and closes the list, a press elsewhere only closes it. A change calls the
// onValueChanged bindings: an operation that takes a number gets the option index, any other gets
// the drop-down itself (the settings screen reads the index from it).
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace hw {

class TypeBuilder;

class Dropdown : public Graphic, public PointerHandler {
 public:
  Dropdown() { color = Vec4(0.95f, 0.95f, 0.95f, 1.f); }

  // Scene-set.
  std::vector<std::string> options;
  bool interactable = true;
  Event onValueChanged;
  float fontSize = 24.f;  // reference units
  Vec4 textColor{0.1f, 0.1f, 0.1f, 1.f};
  Vec4 listColor{1.f, 1.f, 1.f, 1.f};
  Vec4 selectedColor{0.75f, 0.85f, 1.f, 1.f};

  int value() const { return value_; }
  // Clamped to the options; fires onValueChanged when the index changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  const std::string& captionText() const;

  bool expanded() const { return expanded_; }
  void Show() { expanded_ = interactable && !options.empty(); }
  void Hide() { expanded_ = false; }
  // The option row `index` of the open list, below `rect` (the drop-down's own rectangle).
  UiRect OptionRect(const UiRect& rect, int index) const;
  // The option under `point` in the open list, or -1.
  int OptionAt(Vec2 point, const UiRect& rect) const;
  void PaintList(UiPainter& painter, const UiRect& rect);

  void Awake() override { SetValueWithoutNotify(value_); }
  void OnDisable() override { expanded_ = false; }
  void Paint(UiPainter& painter, const UiRect& rect, const Vec4& tint) override;
  bool acceptsPointer() const override { return interactable; }
  void OnUiPointerDown(const PointerEventData&) override;
  static void Describe(TypeBuilder& t);

 private:
  int Clamp(int index) const;
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace hw
