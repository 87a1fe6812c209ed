/*
 * Draws a string in its rectangle, optionally shrunk to fit and outlined. Paint builds the style,
 * takes the text and font size from Fitted when bestFit is on, then draws the outline copies and
 * the text over them. Fitted keeps its last result in mutable members, so repeated painting of an
 * unchanged text does not measure it again.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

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

FittedText Text::Fitted(const UiRect& r, float scale) const {
  TextStyle style = UiTextStyle(fontSize, scale, r, anchor(), wrap, bold);
  // Without bestFit the text is only measured, and its size may exceed the rectangle.
  if (!bestFit) return {text, style.pixelSize, MeasureText(text, style)};
  int minPixels = std::max(1, static_cast<int>(std::lround(minFontSize * scale)));
  Vec2 box = r.size();
  // The key holds pixel sizes, so a change of scale refits the text, while a box change of less
  // than a whole pixel may not.
  FitKey key{text, static_cast<int>(box.x), static_cast<int>(box.y), style.pixelSize, minPixels, style.wrapWidth, bold};
  // A pixelSize of 0 marks that nothing has been fitted yet; a real fit has at least 1.
  if (!(key == fitKey_) || fit_.pixelSize == 0) {
    fit_ = FitText(text, style, box, minPixels);
    fitKey_ = std::move(key);
  }
  return fit_;
}

void Text::Paint(UiPainter& p, const UiRect& r, const Vec4& tint) {
  if (!p.drawsPixels() || text.empty()) return;
  TextStyle style = UiTextStyle(fontSize, p.scale(), r, anchor(), wrap, bold);
  std::string shown = text;
  if (bestFit) {
    FittedText fit = Fitted(r, p.scale());
    shown = fit.text;
    // Only the size changes; the wrap width stays as computed for the full font size, because
    // FitText measured the smaller sizes with that same width.
    style.pixelSize = fit.pixelSize;
  }
  Vec4 c = color * tint;
  if (outlineWidth > 0.f && outlineColor.a > 0.f) {
    // The same glyphs in the outline colour, shifted all round, then the text over them.
    float d = std::max(1.f, std::round(outlineWidth * p.scale()));
    Vec4 oc = outlineColor;
    // Scaled by the text's alpha so the outline fades together with the text.
    oc.a *= c.a;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        // Skipping the centre leaves eight copies: a width of 2 at scale 1.5 puts them 3 pixels
        // out, and a very thin outline still moves 1 pixel.
        if (dx == 0 && dy == 0) continue;
        Vec2 shift(static_cast<float>(dx) * d, static_cast<float>(dy) * d);
        // Text and style are the same for each copy, so they share one cached bitmap and differ
        // only in position and colour.
        p.DrawText(shown, {r.min + shift, r.max + shift}, style, oc, anchor());
      }
  }
  p.DrawText(shown, r, style, c, anchor());
}

void Text::Describe(TypeBuilder& t) {
  Graphic::Describe(t);
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("bold", &Text::bold)
      .Field("bestFit", &Text::bestFit)
      .Field("minFontSize", &Text::minFontSize)
      .Field("outlineColor", &Text::outlineColor)
      .Field("outlineWidth", &Text::outlineWidth)
      .Op("SetText", &Text::SetTextOp);
}

}  // namespace hw
