// Rect layout and canvas scaling.
#include "UiFixture.h"
#include "platform/core/SafeArea.h"

namespace hw::test {
namespace {

TEST(RectTransformLayout, AnchorsPivotAndSize) {
  UiRect parent{{0, 0}, {1000, 500}};
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    UiRect expected;
  } cases[] = {
      // Pinned to the centre.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{450, 225}, {550, 275}}},
      // Pinned to the top right corner, pivot at its own top right, moved in by 10.
      {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{890, 440}, {990, 490}}},
      // Stretched over the whole parent with a 20 unit margin.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{20, 20}, {980, 480}}},
      // A bar along the bottom, 60 high.
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60}, {{0, 0}, {1000, 60}}},
  };
  for (auto& c : cases) {
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.pos;
    rt.sizeDelta = c.size;
    UiRect r = rt.Layout(parent, 1.f);
    EXPECT_EQ(r.min, c.expected.min);
    EXPECT_EQ(r.max, c.expected.max);
  }
}

TEST(CanvasScale, MatchesWidthHeightOrBoth) {
  Canvas c;
  c.matchWidthOrHeight = 0.5f;
  EXPECT_FLOAT_EQ(c.ScaleFactor({1280, 720}), 1.f);
  EXPECT_FLOAT_EQ(c.ScaleFactor({2560, 1440}), 2.f);
  EXPECT_FLOAT_EQ(c.ScaleFactor({2560, 360}), 1.f);  // twice as wide, half as high
  c.matchWidthOrHeight = 0.f;
  EXPECT_FLOAT_EQ(c.ScaleFactor({640, 1440}), 0.5f);
  c.matchWidthOrHeight = 1.f;
  EXPECT_FLOAT_EQ(c.ScaleFactor({640, 1440}), 2.f);
}

TEST_F(UiFixture, ClickAtTheSameRelativeSpotHitsAtEveryWindowSize) {
  // A button pinned to the lower right quarter of the screen.
  Load(CanvasJson(
      "{\"name\": \"B\", \"components\": [{\"type\": \"RectTransform\", \"anchorMin\": [0.75, 0.25],"
      " \"anchorMax\": [0.75, 0.25], \"sizeDelta\": [100, 100]}, {\"type\": \"Image\"},"
      " {\"type\": \"Button\", \"onClick\": [{\"target\": \"Recorder\", \"component\": \"Recorder\", \"op\": \"Hit\"}]}]}"));
  int expected = 0;
  for (Vec2 screen : {Vec2(1280, 720), Vec2(2560, 1440), Vec2(640, 360), Vec2(1920, 1080)}) {
    engine.services().Get<RenderWorld>().screenSize = screen;
    UiRect r;
    ASSERT_TRUE(ui.RectOf(Obj("Canvas/B"), r));
    EXPECT_NEAR(r.size().x, 100.f * screen.y / 720.f, 0.01f) << screen.x;
    // 40 reference units right of and above the button's centre: inside at every size.
    Vec2 p = screen * Vec2(0.75f, 0.25f) + Vec2(40.f) * (screen.y / 720.f);
    Tap(p);
    EXPECT_EQ(static_cast<int>(recorder().calls.size()), ++expected) << screen.x;
    // 60 units away: outside at every size.
    Tap(screen * Vec2(0.75f, 0.25f) + Vec2(60.f) * (screen.y / 720.f));
    EXPECT_EQ(static_cast<int>(recorder().calls.size()), expected) << screen.x;
  }
}

TEST_F(UiFixture, ObjectScaleGrowsTheElementAboutItsPivot) {
  Load(CanvasJson("{\"name\": \"Pop\", \"scale\": [2, 2, 1], \"components\": [{\"type\": \"RectTransform\","
                  " \"sizeDelta\": [100, 50]}, {\"type\": \"Image\"}]}"));
  UiRect r;
  ASSERT_TRUE(ui.RectOf(Obj("Canvas/Pop"), r));
  EXPECT_EQ(r.min, Vec2(540, 310));
  EXPECT_EQ(r.max, Vec2(740, 410));
  Obj("Canvas/Pop").SetActive(false);
  EXPECT_FALSE(ui.RectOf(Obj("Canvas/Pop"), r));  // inactive: not laid out, not drawn
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

TEST(TextAtlas, TextsShareOneTextureUntilItIsFull) {
  TextCache cache;
  const FolderAssetFiles fonts(HAULWAY_ASSETS_DIR);
  cache.SetFonts(&fonts);
  TextStyle style;
  style.pixelSize = 20;
  TextSlot a = cache.Get("Coins: 1250", style);
  TextSlot b = cache.Get("Level 3", style);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_GT(a.uvMax.x, a.uvMin.x);
  EXPECT_GT(a.uvMax.y, a.uvMin.y);
  EXPECT_EQ(cache.Get("Coins: 1250", style).uvMin, a.uvMin);  // made once
  // Fill the atlas: a new one begins, and what was handed out keeps its own texture.
  style.pixelSize = 60;
  for (int i = 0; i < 400 && cache.atlasesMade() < 2; ++i) cache.Get("Distinct text number " + std::to_string(i), style);
  EXPECT_EQ(cache.atlasesMade(), 2);
  TextStyle small;
  small.pixelSize = 20;
  EXPECT_NE(cache.Get("Level 3", small).texture, b.texture);
  EXPECT_GT(b.texture->pixels().CountVisible(), 0);
  // A text too big to share gets a texture of its own.
  style.pixelSize = 400;
  TextSlot big = cache.Get("Huge", style);
  ASSERT_TRUE(big);
  EXPECT_EQ(big.uvMin, Vec2(0.f));
  EXPECT_EQ(big.size.x, static_cast<float>(big.texture->width()));
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

TEST_F(UiFixture, UnknownTextAlignmentFailsTheLoadNamingTheField) {
  auto path = std::filesystem::temp_directory_path() / ("hw_ui_align_" + std::to_string(::getpid()) + ".json");
  std::ofstream(path) << "{\"objects\": [{\"name\": \"T\", \"components\": [{\"type\": \"Text\", \"alignment\": \"Centre\"}]}]}";
  std::string error;
  EXPECT_FALSE(engine.LoadSceneFile(path.string(), "Bad", &error));
  std::filesystem::remove(path);
  EXPECT_NE(error.find("alignment"), std::string::npos) << error;
  EXPECT_NE(error.find("MiddleCenter"), std::string::npos) << error;
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

// With a cut-out at the left (a phone's camera) the canvas lays out in what is left: a control
// pinned to the left edge moves clear of it, a background that bleeds fills the whole screen, and
// what a bleeding shade holds stays in the safe area.
TEST_F(UiFixture, CanvasesLayOutInsideTheSafeAreaAndBleedingBackgroundsFillTheScreen) {
  Load(CanvasJson(
      "{\"name\": \"Background\", \"components\": [{\"type\": \"RectTransform\", \"bleed\": true, \"anchorMin\": [0, 0],"
      " \"anchorMax\": [1, 1], \"sizeDelta\": [0, 0]}, {\"type\": \"Image\"}], \"children\": ["
      " {\"name\": \"Inner\", \"components\": [{\"type\": \"RectTransform\", \"anchorMin\": [0, 0], \"anchorMax\": [1, 1],"
      " \"sizeDelta\": [0, 0]}]}]},"
      "{\"name\": \"Back\", \"components\": [{\"type\": \"RectTransform\", \"anchorMin\": [0, 1], \"anchorMax\": [0, 1],"
      " \"pivot\": [0, 1], \"anchoredPosition\": [0, 0], \"sizeDelta\": [100, 50]}, {\"type\": \"Image\"},"
      " {\"type\": \"Button\"}]}"));
  struct Case {
    SafeAreaInsets cutout;
    UiRect safe;
  };
  const Vec2 screen(2340, 1080);
  engine.services().Get<RenderWorld>().screenSize = screen;
  for (const Case& c : {Case{{96, 0, 0, 0}, {{96, 0}, {2340, 1080}}}, Case{{0, 40, 60, 20}, {{0, 20}, {2280, 1040}}},
                        Case{{0, 0, 0, 0}, {{0, 0}, {2340, 1080}}}}) {
    SetSafeAreaInsets(c.cutout);
    EXPECT_EQ(ui.SafeRect().min, c.safe.min);
    EXPECT_EQ(ui.SafeRect().max, c.safe.max);
    UiRect background, inner, back;
    ASSERT_TRUE(ui.RectOf(Obj("Canvas/Background"), background));
    ASSERT_TRUE(ui.RectOf(Obj("Canvas/Background/Inner"), inner));
    ASSERT_TRUE(ui.RectOf(Obj("Canvas/Back"), back));
    EXPECT_EQ(background.min, Vec2(0.f));
    EXPECT_EQ(background.max, screen);
    EXPECT_EQ(inner.min, c.safe.min);
    EXPECT_EQ(inner.max, c.safe.max);
    EXPECT_EQ(back.min.x, c.safe.min.x) << "the control's left edge is the safe area's";
    EXPECT_EQ(back.max.y, c.safe.max.y);
    const bool clear = ui.ControlsIn({Vec2(0.f), Vec2(c.safe.min.x, screen.y)}).empty();
    EXPECT_TRUE(clear);
  }
  SetSafeAreaInsets({});
}

}  // namespace
}  // namespace hw::test
