#include "platform/ui/Text.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

// Alignments are names in scene files; a wrong one fails the load with the field named.
template <>
struct FieldTraits<TextAnchor> {
  static void Read(const nlohmann::json& j, TextAnchor& out, FieldReader&) {
    if (!j.is_string() || !TextAnchorFromName(j.get<std::string>(), out))
      FieldReader::Fail("expected one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, "
                        "LowerLeft, LowerCenter, LowerRight");
  }
  static void Copy(const TextAnchor& s, TextAnchor& d, const RefRemap&) { d = s; }
  static nlohmann::json Write(const TextAnchor& a) { return TextAnchorName(a); }
};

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
