#pragma once
// Where a UI element sits inside its parent's rectangle. Anchors are fractions of the parent
// (equal anchors pin a point, different ones stretch); the pivot is the element's own point that
// anchoredPosition moves; sizeDelta is the size beyond the anchors' span. Reference units of the
// canvas. The object's local scale scales the element and its children about the pivot.
// A UI object without one fills its parent. A canvas lays its children out inside the display's
// safe area; an element that bleeds (a background, a dialog's shade) lays out against the whole
// screen instead, while what it holds stays inside the safe area.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace hw {

class TypeBuilder;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.f, 0.f};
  Vec2 sizeDelta{100.f, 100.f};
  bool bleed = false;

  // The rectangle inside `parent` (pixels) at `scale` pixels per reference unit.
  UiRect Layout(const UiRect& parent, float scale) const;
  // Pivot point in pixels for the same layout.
  Vec2 PivotPoint(const UiRect& parent, float scale) const;

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
