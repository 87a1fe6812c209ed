/*
 * Widens a control's rectangle, one axis at a time, to a physical minimum turned into pixels, then
 * slides it back inside the bounds.
 */
#include "platform/ui/TouchTarget.h"

#include <algorithm>

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

UiRect TouchTarget::Grow(const UiRect& rect, Vec2 pivot, const UiRect& bounds, float pixelsPerMillimetre) const {
  const float least = minimumMillimetres * pixelsPerMillimetre;
  UiRect r = rect;
  for (int a = 0; a < 2; ++a) {
    float size = r.max[a] - r.min[a];
    if (size >= least) continue;
    float at = r.min[a] + size * pivot[a];
    // A side from 100 to 140, pivot 0.5 and least 60, becomes 90 to 150.
    r.min[a] = at - least * pivot[a];
    r.max[a] = r.min[a] + least;
    // Grown past the edge of the canvas: slid back in, as far as it fits.
    if (r.max[a] > bounds.max[a]) {
      r.min[a] -= r.max[a] - bounds.max[a];
      r.max[a] = bounds.max[a];
    }
    // Tested last: a side longer than the bounds sticks out at the upper edge.
    if (r.min[a] < bounds.min[a]) {
      r.max[a] += bounds.min[a] - r.min[a];
      r.min[a] = bounds.min[a];
    }
  }
  return r;
}

void TouchTarget::Describe(TypeBuilder& t) { t.Field("minimumMillimetres", &TouchTarget::minimumMillimetres); }

}  // namespace hw
