#pragma once
// A text in DejaVu Sans (or a font file under the assets folder), placed in its rectangle by its
// alignment and wrapped to the rectangle's width.
#include <string>

#include "platform/ui/Graphic.h"

namespace hw {

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 24.f;            // reference units
  TextAnchor alignment = TextAnchor::MiddleCenter;  // "UpperLeft" ... "LowerRight" in scene files
  bool wrap = true;
  bool bold = false;

  TextAnchor anchor() const { return alignment; }
  void Paint(UiPainter& painter, const UiRect& rect, const Vec4& tint) override;
  static void Describe(TypeBuilder& t);

 private:
  void SetTextOp(std::string s) { text = std::move(s); }
};

}  // namespace hw
