#pragma once
// A text in DejaVu Sans (or a font file under the assets folder), placed in its rectangle by its
// alignment and wrapped to the rectangle's width. A text the game fills at run time can fit itself
// to its rectangle (`bestFit`) and carry an outline so it reads over any background.
#include <string>

#include "platform/ui/TextFit.h"
#include "platform/ui/Graphic.h"

namespace hw {

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 24.f;            // reference units
  TextAnchor alignment = TextAnchor::MiddleCenter;  // "UpperLeft" ... "LowerRight" in scene files
  bool wrap = true;
  bool bold = false;
  // Shrinks the font until the text fits its rectangle, not below `minFontSize` (reference
  // units); a text still too big there is cut short with "…".
  bool bestFit = false;
  float minFontSize = 12.f;
  // Drawn around every glyph, `outlineWidth` reference units wide; none while the width is 0.
  Vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
  float outlineWidth = 0.f;

  TextAnchor anchor() const { return alignment; }
  void Paint(UiPainter& painter, const UiRect& rect, const Vec4& tint) override;
  // What Paint draws in `rect` at `scale` pixels per reference unit: the text, cut or whole, and
  // its font size. Needs the font, not a window.
  FittedText Fitted(const UiRect& rect, float scale) const;
  static void Describe(TypeBuilder& t);

 private:
  void SetTextOp(std::string s) { text = std::move(s); }

  // The last fit, kept while the text, its rectangle and its style stay the same (a fit measures
  // the text several times).
  struct FitKey {
    std::string text;
    int width = 0, height = 0, pixelSize = 0, minPixelSize = 0, wrapWidth = 0;
    bool bold = false;
    bool operator==(const FitKey&) const = default;
  };
  mutable FitKey fitKey_;
  mutable FittedText fit_;
};

}  // namespace hw
