#pragma once
// Fitting a text that the game fills at run time (a balance, a price, an offer title from the
// host) into its box: the font shrinks step by step down to a floor, and a text that still does
// not fit is cut short and ends in "…". Lines are only broken where the style wraps.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/TextRasterizer.h"

namespace hw {

struct FittedText {
  std::string text;   // the text as drawn: whole, or cut and ending in "…"
  int pixelSize = 0;  // the font size it is drawn at
  Vec2 size{0.f};     // what it takes, in pixels
};

// `style.pixelSize` is the size wanted; `minPixelSize` the floor. An empty box or text is kept as
// it is.
FittedText FitText(const std::string& text, TextStyle style, Vec2 box, int minPixelSize);

}  // namespace hw
