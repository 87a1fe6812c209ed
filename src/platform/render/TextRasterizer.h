#pragma once
// Text to pixels through SDL_ttf, with DejaVu Sans (it has the symbols the game's buttons use:
// ▶ ◀ ★ ♥ ⚙ ✔ ✖ ⬇ ☰). No window is needed. Fonts are files of the game's assets, read through
// the asset interface like every other file, so a phone reads them from inside its package.
#include <string>
#include <string_view>

#include "platform/core/AssetFiles.h"
#include "platform/core/Math.h"
#include "platform/render/Bitmap.h"

namespace hw {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  int pixelSize = 24;
  TextAlign align = TextAlign::Left;  // of the lines against each other when wrapped
  int wrapWidth = 0;                  // pixels; 0 keeps each line whole
  bool bold = false;
  std::string fontFile;               // a font of the assets; empty: kDefaultFontFile
};

// The font every text of the game is drawn in; the build copies it into the assets folder.
constexpr const char* kDefaultFontFile = "fonts/DejaVuSans.ttf";

// White glyphs on transparent pixels (tint them when drawing). Empty text gives an empty bitmap;
// a missing font logs once and gives an empty bitmap.
Bitmap RasterizeText(std::string_view utf8, const TextStyle& style, const AssetFiles& fonts);
// Width and height the text takes, in pixels, wrapped at `style.wrapWidth` when that is set.
Vec2 MeasureText(std::string_view utf8, const TextStyle& style, const AssetFiles& fonts);
// Empty when the default font can be read from `fonts` and opened; otherwise why not. The game
// checks it at start, so a missing font stops it with a message instead of showing no text.
std::string CheckDefaultFont(const AssetFiles& fonts);

}  // namespace hw
