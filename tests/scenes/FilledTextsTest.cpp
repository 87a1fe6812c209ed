// Texts that the profile or the host fill in, in the shipped scenes, at the screen shapes the
// game runs on: they stay inside their boxes, a number stays on one line and whole, and a text
// too long for its box is cut short with "…" rather than running over its neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "platform/render/Bitmap.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Text.h"

using namespace hw;
using namespace hw::test;

namespace {

const std::vector<Vec2> kScreens = {{1024, 768}, {1280, 720}, {2340, 1080}, {2400, 1080}};

// Shows `path` and every object above it, as the game does when the text is on screen.
void ShowPath(Engine& engine, const std::string& path) {
  for (size_t cut = path.find('/'); ; cut = path.find('/', cut + 1)) {
    if (GameObject* o = engine.Find(path.substr(0, cut))) o->SetActive(true);
    if (cut == std::string::npos) break;
  }
}

enum class Want { Whole, Cut };

struct Case {
  const char* scene;
  std::string path;
  std::string text;
  Want want;
};

}  // namespace

TEST(FilledTexts, StayInTheirBoxesOnOneLineOrCutWithAnEllipsis) {
  const std::string gift = "MenuCanvas/GiftDialogSlot/Gift/Dialog/Panel/Offer1/";
  const std::string longTitle = "Follow us everywhere for the biggest free coin bundle ever";
  const Case cases[] = {
      {"Garage", "GarageUI/CoinBar/Coins", "123456789", Want::Whole},
      {"Garage", "GarageUI/CoinBar/Coins", "-12345678", Want::Whole},
      {"Garage", "GarageUI/Stats/SpeedRow/Price", "123456", Want::Whole},
      {"Garage", "GarageUI/Stats/BrakesRow/Price", "2147483647", Want::Whole},
      {"Garage", "GarageUI/Locked/Price", "123456", Want::Whole},
      {"Garage", "Dialogs/UpgradeSpeed/Price", "Price: \u2605 2147483647", Want::Whole},
      {"Garage", "Dialogs/BuyVehicle/Price", "Price: \u2605 123456", Want::Whole},
      {"Scene", "HUD/Coins", "123456789", Want::Whole},
      {"Scene", "HUD/Coins", "-12345678", Want::Whole},
      {"Scene", "HUD/FinishDialog/Bonus", "Level  finish  bonus:  2147483647", Want::Whole},
      {"Scene", "HUD/BonusText", "+2147483647 Close Encounter", Want::Whole},
      {"Menu", gift + "Title", longTitle, Want::Cut},
      {"Menu", gift + "Button/Label", "\u2605 123456789", Want::Whole},
      {"SelectLevel", "LevelCanvas/Levels/Level1/Label", "20", Want::Whole},
  };
  for (const Case& c : cases) {
    SceneHarness s;
    s.Load(c.scene);
    s.engine.RunFrames(1);
    ShowPath(s.engine, c.path);
    GameObject* o = s.engine.Find(c.path);
    ASSERT_NE(o, nullptr) << c.path;
    Text* text = o->GetComponent<Text>();
    ASSERT_NE(text, nullptr) << c.path;
    text->text = c.text;
    for (Vec2 screen : kScreens) {
      s.engine.services().Get<RenderWorld>().screenSize = screen;
      UiRect r;
      float scale = 0.f;
      ASSERT_TRUE(s.systems.ui.RectOf(*o, r, scale)) << c.path;
      FittedText fit = text->Fitted(r, scale);
      std::string where = std::string(c.scene) + " " + c.path + " \"" + c.text + "\" at " +
                          std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
      EXPECT_LE(fit.size.x, r.size().x + 0.5f) << where;
      EXPECT_LE(fit.size.y, r.size().y + 0.5f) << where;
      TextStyle oneLine;
      oneLine.pixelSize = fit.pixelSize;
      oneLine.bold = text->bold;
      EXPECT_LE(fit.size.y, MeasureText("0", oneLine).y + 0.5f) << where << ": more than one line";
      EXPECT_GE(fit.pixelSize, static_cast<int>(text->minFontSize * scale) - 1) << where;
      if (c.want == Want::Whole) {
        EXPECT_EQ(fit.text, c.text) << where;
      } else {
        EXPECT_TRUE(fit.text.size() > 3 && fit.text.ends_with("\u2026")) << where << ": " << fit.text;
        EXPECT_EQ(c.text.rfind(fit.text.substr(0, fit.text.size() - 3 - 1), 0), 0u) << where << ": " << fit.text;
      }
    }
  }
}

// The locked level button's sprite carries a lock in its corner; the level number, two digits
// included, keeps clear of it.
TEST(FilledTexts, TheLockKeepsClearOfATwoDigitLevelNumber) {
  Bitmap locked;
  std::string error;
  ASSERT_TRUE(DecodeImageFile(HAULWAY_SOURCE_DIR "/assets/textures/ui/level_locked.png", locked, &error)) << error;
  // The lock: the light pixels on the dark grey face (rows counted from the top).
  int lx0 = locked.width, ly0 = locked.height, lx1 = -1, ly1 = -1;
  for (int y = 0; y < locked.height; ++y)
    for (int x = 0; x < locked.width; ++x) {
      const uint8_t* p = locked.At(x, y);
      if (p[0] > 180 && p[1] > 180 && p[2] > 180 && p[3] > 128)
        lx0 = std::min(lx0, x), ly0 = std::min(ly0, y), lx1 = std::max(lx1, x), ly1 = std::max(ly1, y);
    }
  ASSERT_GE(lx1, 0) << "no lock in the picture";
  ASSERT_LT((lx1 - lx0) * (ly1 - ly0), locked.width * locked.height / 8) << "the lock is a corner mark";

  SceneHarness s;
  s.Load("SelectLevel");
  s.engine.RunFrames(1);
  GameObject* button = s.engine.Find("LevelCanvas/Levels/Level10");
  ASSERT_NE(button, nullptr);
  Text* label = button->Find("Label")->GetComponent<Text>();
  for (const char* number : {"10", "18", "20", "88"}) {
    label->text = number;
    for (Vec2 screen : kScreens) {
      s.engine.services().Get<RenderWorld>().screenSize = screen;
      UiRect b, r;
      float scale = 0.f;
      ASSERT_TRUE(s.systems.ui.RectOf(*button, b));
      ASSERT_TRUE(s.systems.ui.RectOf(*label->gameObject(), r, scale));
      // The lock on screen (window y grows upward).
      Vec2 k = b.size() / Vec2(static_cast<float>(locked.width), static_cast<float>(locked.height));
      UiRect lock{{b.min.x + lx0 * k.x, b.max.y - (ly1 + 1) * k.y}, {b.min.x + (lx1 + 1) * k.x, b.max.y - ly0 * k.y}};
      // The digits' own pixels, placed as the painter places a centred text.
      FittedText fit = label->Fitted(r, scale);
      TextStyle style;
      style.pixelSize = fit.pixelSize;
      style.bold = label->bold;
      Bitmap glyphs = RasterizeText(fit.text, style);
      int gx0 = glyphs.width, gy0 = glyphs.height, gx1 = -1, gy1 = -1;
      for (int y = 0; y < glyphs.height; ++y)
        for (int x = 0; x < glyphs.width; ++x)
          if (glyphs.At(x, y)[3] > 0) gx0 = std::min(gx0, x), gy0 = std::min(gy0, y), gx1 = std::max(gx1, x), gy1 = std::max(gy1, y);
      ASSERT_GE(gx1, 0);
      Vec2 origin = glm::floor(r.center() - Vec2(glyphs.width, glyphs.height) * 0.5f + 0.5f);
      UiRect digits{{origin.x + gx0, origin.y + glyphs.height - (gy1 + 1)}, {origin.x + gx1 + 1, origin.y + glyphs.height - gy0}};
      // Clear space between them, on whichever side they are apart: a tenth of the button at least.
      float gap = std::max({lock.min.x - digits.max.x, digits.min.x - lock.max.x, lock.min.y - digits.max.y,
                            digits.min.y - lock.max.y});
      EXPECT_GE(gap, 0.1f * b.size().y) << number << " at " << screen.x << "x" << screen.y << ": gap " << gap << ", digits " << digits.min.x << ","
                         << digits.min.y << "-" << digits.max.x << "," << digits.max.y << ", lock " << lock.min.x << ","
                         << lock.min.y << "-" << lock.max.x << "," << lock.max.y;
    }
  }
}
