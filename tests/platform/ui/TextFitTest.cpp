// Texts that fit themselves to their box, and the outline drawn around a text.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/TextFit.h"

using namespace hw;
using namespace hw::test;

// The first and last cases must come back unchanged, the second may only lose size, and the third
// and fourth end at their floor with the text shortened as well.
TEST(TextFit, ShrinksToTheFloorThenCutsWithAnEllipsis) {
  TextStyle style;
  style.pixelSize = 32;
  style.bold = true;
  // The boxes of most cases are derived from this measured size, so they stay slightly too narrow
  // or far too narrow whatever the font's real metrics are.
  const Vec2 whole = MeasureText("123456789", style);
  struct Case {
    const char* name;
    std::string text;
    Vec2 box;
    int floor;
    bool shrunk, cut;
  } cases[] = {
      {"fits as it is", "123456789", whole + 2.f, 16, false, false},
      {"a little too wide: smaller, whole", "123456789", Vec2(whole.x * 0.8f, whole.y), 16, true, false},
      {"too wide even at the floor: cut", "123456789", Vec2(whole.x * 0.3f, whole.y), 24, true, true},
      {"too low for any size: the floor, cut", "abc", Vec2(400, 4), 10, true, true},
      {"no box: as it is", "123456789", Vec2(0, 0), 16, false, false},
  };
  for (const Case& c : cases) {
    FittedText fit = FitText(c.text, style, c.box, c.floor);
    EXPECT_EQ(fit.pixelSize < style.pixelSize, c.shrunk) << c.name;
    // Together with the line above, this keeps an unshrunk text from falling below 32, while a
    // shrunk one may go down to its case's floor and no lower.
    EXPECT_GE(fit.pixelSize, c.shrunk ? c.floor : style.pixelSize) << c.name;
    EXPECT_EQ(fit.text != c.text, c.cut) << c.name << ": " << fit.text;
    if (c.cut) {
      EXPECT_TRUE(fit.text.ends_with("\u2026")) << c.name;
      EXPECT_EQ(fit.pixelSize, c.floor) << c.name;
    }
    // A zero box sets no limit, and a box 4 high cannot hold even the floor size, so neither has a
    // size to be held to. The half pixel of slack below allows for rounding in the measurement.
    if (c.box.x > 0 && c.box.y >= whole.y * 0.5f) {
      EXPECT_LE(fit.size.x, c.box.x + 0.5f) << c.name;
      EXPECT_LE(fit.size.y, c.box.y + 0.5f) << c.name;
    }
  }
}

// A wrapping text may use several lines but must stay inside its box's height.
TEST(TextFit, AWrappedTextShrinksUntilItsLinesFitTheHeight) {
  TextStyle style;
  style.pixelSize = 20;
  // The wrap width equals the box width, so lines break at the box's edge and it is the height of
  // 60 that forces the smaller size.
  style.wrapWidth = 270;
  const std::string text = "A long description from the host that takes more lines than the box has room for.";
  FittedText fit = FitText(text, style, Vec2(270, 60), 12);
  EXPECT_LE(fit.size.y, 60.5f);
  EXPECT_LE(fit.size.x, 270.5f);
  EXPECT_LT(fit.pixelSize, 20);
}

struct TextOutline : UiFixture {};

TEST_F(TextOutline, IsDrawnAllRoundUnderTheText) {
  Load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Pop", "components": [{"type": "RectTransform", "sizeDelta": [400, 60]},
      {"type": "Text", "text": "+10 Close Encounter", "fontSize": 40, "color": [1, 0.84, 0.16, 0.5],
       "outlineColor": [0.1, 0.05, 0, 1], "outlineWidth": 2}]},
    {"name": "Plain", "components": [{"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [400, 60]},
      {"type": "Text", "text": "plain"}]}]})");
  std::vector<OverlayQuad> quads;
  ui.DrawOverlay(quads, Vec2(1280, 720), true);
  ASSERT_EQ(quads.size(), 10u) << "eight outline copies and the text, then the plain text alone";
  // The quads come in drawing order: copies at 0 to 7, the text at 8 over them, and the unoutlined
  // text at 9.
  const OverlayQuad& text = quads[8];
  EXPECT_EQ(text.color, Vec4(1, 0.84f, 0.16f, 0.5f));
  Vec2 sum(0.f);
  for (int k = 0; k < 8; ++k) {
    // The outline's own alpha is 1 and the text's is 0.5, so the copies are expected at 1 * 0.5 =
    // 0.5.
    EXPECT_EQ(quads[k].color, Vec4(0.1f, 0.05f, 0, 0.5f)) << "fades with the text";
    Vec2 shift = quads[k].min - text.min;
    // The larger of the two offsets has to equal the outline width, so shifts of (2, 0) and (2, 2)
    // both pass, and a copy left in place does not.
    EXPECT_EQ(std::max(std::abs(shift.x), std::abs(shift.y)), 2.f) << k;
    EXPECT_EQ(quads[k].max - quads[k].min, text.max - text.min);
    sum += shift;
  }
  EXPECT_EQ(sum, Vec2(0.f)) << "all round, evenly";
}
