#include "platform/ui/Text.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

TextAnchor Text::anchor() const {
  TextAnchor a = TextAnchor::MiddleCenter;
  TextAnchorFromName(alignment, a);
  return a;
}

void Text::Awake() {
  TextAnchor a;
  if (!TextAnchorFromName(alignment, a))
    Debug::LogError(gameObject()->Path() + ": Text: unknown alignment '" + alignment + "', using MiddleCenter");
}

void Text::Paint(UiPainter& p, const UiRect& r, const Vec4& tint) {
  p.DrawText(text, r, fontSize, color * tint, anchor(), wrap, bold);
}

void Text::Describe(TypeBuilder& t) {
  Graphic::Describe(t);
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("bold", &Text::bold)
      .Op("SetText", &Text::SetTextOp);
}

}  // namespace hw
