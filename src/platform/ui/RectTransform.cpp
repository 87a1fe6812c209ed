/*
 * Turns anchors, pivot and size into a pixel rectangle: Layout places it so that its pivot lands
 * on the point PivotPoint returns.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

Vec2 RectTransform::PivotPoint(const UiRect& parent, float scale) const {
  Vec2 psize = parent.size();
  Vec2 amin = parent.min + anchorMin * psize, amax = parent.min + anchorMax * psize;
  // Only the offset is scaled, as the parent is already in pixels.
  return amin + (amax - amin) * pivot + anchoredPosition * scale;
}

UiRect RectTransform::Layout(const UiRect& parent, float scale) const {
  Vec2 psize = parent.size();
  Vec2 amin = parent.min + anchorMin * psize, amax = parent.min + anchorMax * psize;
  // With anchors 0 and 1 in a parent 1000 pixels wide, a sizeDelta of -40 at scale 2 gives 1000 -
  // 80 = 920.
  Vec2 size = (amax - amin) + sizeDelta * scale;
  Vec2 p = PivotPoint(parent, scale);
  UiRect r;
  r.min = p - size * pivot;
  r.max = r.min + size;
  return r;
}

void RectTransform::Describe(TypeBuilder& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("bleed", &RectTransform::bleed);
}

}  // namespace hw
