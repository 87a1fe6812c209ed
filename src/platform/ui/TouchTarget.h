#pragma once
// Makes an on-screen control big enough for a fingertip wherever it is shown: its rectangle (and
// with it what it draws and where it takes presses) grows to at least `minimumMillimetres` across
// in each direction at the display's density, about its pivot, and stays on its canvas. The
// driving controls and the level's HUD buttons carry one; at a desktop's density they draw as
// laid out. Every other control keeps its drawn size and only takes presses in a fingertip's
// margin around it (UiSystem).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace hw {

class TypeBuilder;

class TouchTarget : public Component {
 public:
  static constexpr float kFingertipMillimetres = 9.f;

  // Scene-set.
  float minimumMillimetres = kFingertipMillimetres;

  // `rect` grown to the minimum about the point at `pivot` (fractions of the rectangle), then
  // moved back inside `bounds` where it sticks out.
  UiRect Grow(const UiRect& rect, Vec2 pivot, const UiRect& bounds, float pixelsPerMillimetre) const;

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
