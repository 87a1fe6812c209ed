// Texts through SDL_ttf: the symbols the game's buttons use are in the font.
#include <gtest/gtest.h>

#include "platform/render/TextRasterizer.h"

#include "support/TempAssets.h"

namespace hw {
namespace {

// The build's assets folder, where the build put the font.
const FolderAssetFiles fonts(HAULWAY_ASSETS_DIR);

TEST(TextRasterizer, ButtonSymbolsProduceGlyphs) {
  TextStyle style;
  style.pixelSize = 32;
  for (const char* symbol : {"\u25B6", "\u25C0", "\u2605", "\u2665", "\u2699", "\u2714", "\u2716", "\u2B07", "\u2630"}) {
    Bitmap b = RasterizeText(symbol, style, fonts);
    ASSERT_FALSE(b.empty()) << symbol;
    EXPECT_EQ(b.rgba.size(), static_cast<size_t>(b.width) * b.height * 4);
    // A missing glyph would come out as an empty box outline; a real one fills a good part of its cell.
    EXPECT_GT(b.CountVisible(), b.width * b.height / 8) << symbol;
  }
}

TEST(TextRasterizer, SizeWrapAndEmptyText) {
  TextStyle small, big;
  small.pixelSize = 12;
  big.pixelSize = 48;
  EXPECT_TRUE(RasterizeText("", small, fonts).empty());
  Vec2 s = MeasureText("Coins: 1250", small, fonts), b = MeasureText("Coins: 1250", big, fonts);
  EXPECT_GT(b.x, s.x * 3.f);
  Bitmap line = RasterizeText("one two three four", big, fonts);
  big.wrapWidth = 150;
  Bitmap wrapped = RasterizeText("one two three four", big, fonts);
  EXPECT_LE(wrapped.width, 150);
  EXPECT_GT(wrapped.height, line.height * 2);
}

TEST(TextRasterizer, MissingFontGivesNothing) {
  TextStyle style;
  style.fontFile = "fonts/none.ttf";
  EXPECT_TRUE(RasterizeText("Play", style, fonts).empty());
}

TEST(TextRasterizer, TheDefaultFontIsCheckedInTheAssetsOnly) {
  EXPECT_EQ(CheckDefaultFont(fonts), "");
  // An assets folder without it: the system's copy of the same font is never taken instead.
  test::TempAssets bare;
  std::string why = CheckDefaultFont(FolderAssetFiles(bare.root()));
  EXPECT_NE(why.find(bare.root() + "/fonts/DejaVuSans.ttf: no such file"), std::string::npos) << why;
  bare.Write("fonts/DejaVuSans.ttf", "not a font");
  why = CheckDefaultFont(FolderAssetFiles(bare.root()));
  EXPECT_NE(why.find("cannot open font"), std::string::npos) << why;
}

}  // namespace
}  // namespace hw
