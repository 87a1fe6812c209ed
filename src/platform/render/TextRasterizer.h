#pragma once
// Text to pixels through SDL_ttf, with DejaVu Sans (it has the symbols the game's buttons use:
// ▶ ◀ ★ ♥ ⚙ ✔ ✖ ⬇ ☰). No window is needed.
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Bitmap.h"

namespace hw {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  int pixelSize = 24;
  TextAlign align = TextAlign::Left;  // of the lines against each other when wrapped
  int wrapWidth = 0;                  // pixels; 0 keeps each line whole
  bool bold = false;
  std::string fontPath;               // empty: DejaVu Sans
};

// White glyphs on transparent pixels (tint them when drawing). Empty text gives an empty bitmap;
// a missing font logs once and gives an empty bitmap.
Bitmap RasterizeText(std::string_view utf8, const TextStyle& style);
// Width and height the text takes, in pixels, wrapped at `style.wrapWidth` when that is set.
Vec2 MeasureText(std::string_view utf8, const TextStyle& style);
// The font file used when a style names none.
std::string DefaultFontPath();

}  // namespace hw
