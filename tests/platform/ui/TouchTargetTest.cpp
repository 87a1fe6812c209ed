// Fingertip-sized controls: TouchTarget grows what it is on; every other control keeps its drawn
// size and takes presses in a fingertip's margin, its own rectangle first, then the nearest.
#include <optional>

#include "UiFixture.h"
#include "platform/ui/TouchTarget.h"

namespace hw::test {
namespace {

TEST(TouchTarget, GrowsToTheMinimumAboutItsPivotAndStaysOnItsCanvas) {
  const UiRect canvas{{0, 0}, {1000, 500}};
  struct Case {
    UiRect rect;
    Vec2 pivot;
    UiRect grown;
  } cases[] = {
      {{{100, 100}, {300, 150}}, {0.5f, 0.5f}, {{100, 75}, {300, 175}}},     // only the short side grows
      {{{900, 450}, {980, 480}}, {1.f, 1.f}, {{880, 380}, {980, 480}}},      // a top-right corner stays put
      {{{0, 0}, {40, 40}}, {0.f, 0.f}, {{0, 0}, {100, 100}}},                // a bottom-left corner too
      {{{960, 10}, {990, 20}}, {0.f, 0.f}, {{900, 10}, {1000, 110}}},        // slid back inside the edge
      {{{10, 10}, {210, 210}}, {0.5f, 0.5f}, {{10, 10}, {210, 210}}},        // big enough: unchanged
  };
  TouchTarget target;  // 9 mm, here at 100 / 9 pixels a millimetre: 100 pixels
  for (const Case& c : cases) {
    UiRect r = target.Grow(c.rect, c.pivot, canvas, 100.f / 9.f);
    EXPECT_NEAR(r.min.x, c.grown.min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, c.grown.min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, c.grown.max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, c.grown.max.y, 1e-3f);
  }
}

// At 9 mm = 100 pixels: two small buttons side by side with 30 pixels between them, a third under a
// shade drawn over it, and an arrow on a drag area. Reference units are pixels at 1280 x 720.
class FingertipFixture : public UiFixture {
 protected:
  void SetUp() override {
    engine.services().Get<RenderWorld>().dotsPerInch = 100.f / 9.f * 25.4f;
    const std::string shade =
        "{\"name\": \"Shade\", \"components\": [{\"type\": \"RectTransform\", \"anchoredPosition\": [-400, 0],"
        " \"sizeDelta\": [200, 200]}, {\"type\": \"Image\"}]}";
    const std::string drag =
        "{\"name\": \"Drag\", \"components\": [{\"type\": \"RectTransform\", \"anchoredPosition\": [400, 0],"
        " \"sizeDelta\": [300, 300]}, {\"type\": \"Image\"}, {\"type\": \"PointerEvents\"}]}";
    Load(CanvasJson(ButtonJson("A", {-45, 0}, {60, 40}, "Hit") + "," + ButtonJson("B", {45, 0}, {60, 40}, "Other") +
                    "," + ButtonJson("Hidden", {-400, 0}, {60, 40}, "Hit") + "," + shade + "," + drag + "," +
                    ButtonJson("Arrow", {400, 0}, {40, 40}, "Other")));
  }
  std::string At(Vec2 fromCentre) {
    GameObject* o = ui.PressTarget(Vec2(640, 360) + fromCentre);
    return o ? o->name : "";
  }
};

TEST_F(FingertipFixture, APressGoesToTheControlUnderItThenToTheNearestMarginUnlessCovered) {
  // A spans x -75..-15, B 15..75, both y -20..20; their press areas reach 50 above and below,
  // and 20 beyond their outer and inner sides.
  struct Case {
    Vec2 at;
    const char* expected;
  } cases[] = {
      {{-45, 0}, "A"},     {{45, 0}, "B"},        // on a button
      {{-45, 45}, "A"},    {{45, -45}, "B"},      // in the margin above or below
      {{-45, 55}, ""},     {{-90, 0}, "A"},       // past the margin; beside, within it
      {{-5, 0}, "A"},      {{5, 0}, "B"},         // between the two: the nearer one
      {{-400, 0}, "Shade"}, {{-400, 45}, "Shade"},  // under the shade: neither on nor beside it
      {{400, 0}, "Arrow"}, {{400, 40}, "Arrow"},  // an arrow on a drag area keeps its margin
      {{400, 100}, "Drag"}, {{500, 0}, "Drag"},   // the drag area beyond it
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.at), c.expected) << c.at.x << ", " << c.at.y;

  // Through the engine's input: a tap in A's margin clicks A, and only A.
  Tap(Vec2(640 - 45, 360 + 45));
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Hit"}));
}

TEST_F(FingertipFixture, ControlsDrawAsLaidOutAndAtADesktopsDensityTakeNoMargin) {
  UiRect a;
  ASSERT_TRUE(ui.RectOf(Obj("Canvas/A"), a));
  EXPECT_FLOAT_EQ(a.size().x, 60.f);
  EXPECT_FLOAT_EQ(a.size().y, 40.f);
  UiRect area;
  ASSERT_TRUE(ui.PressAreaOf(Obj("Canvas/A"), area));
  EXPECT_FLOAT_EQ(area.size().y, 100.f);
  engine.services().Get<RenderWorld>().dotsPerInch = 96.f;  // 9 mm is 34 pixels
  EXPECT_EQ(At({-45, 45}), "");
  EXPECT_EQ(At({-45, 0}), "A");
}

}  // namespace
}  // namespace hw::test
