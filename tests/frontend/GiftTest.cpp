// The gift dialog: the offer data string, link and video offers, and the back key.
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "frontend/Gift.h"
#include "frontend/MenuNavigation.h"
#include "garage/GarageFixture.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/Image.h"
#include "shared/SaveFailureNotice.h"

using namespace hw;
using namespace hw::test;

namespace {

using Strings = std::vector<std::string>;

// A picture `side` pixels square, so a test can tell the four offer pictures apart by size.
void WriteSquare(TempAssets& assets, const std::string& rel, int side) {
  Bitmap b;
  b.width = b.height = side;
  // Every byte is 200, so the pictures differ in nothing but size. The cast comes first to make
  // the whole product a size_t; a side of 8 gives 8 * 8 * 4 = 256 bytes.
  b.rgba.assign(static_cast<size_t>(side) * side * 4, 200);
  std::filesystem::create_directories(std::filesystem::path(assets.root() + "/" + rel).parent_path());
  std::string error;
  // A failed ASSERT leaves just this helper; the SetUp that called it carries on.
  ASSERT_TRUE(WritePng(assets.root() + "/" + rel, b, &error)) << error;
}

// Gift sits on GiftRoot, which is active, while the dialog below it starts hidden. The title1
// field and the Title1 text both start as "scene title", so a test can tell a stored value or a
// shown text that was left alone. No url2 is given, so that field keeps the component's own
// default.
constexpr const char* kMenuScene = R"({"objects": [
  {"name": "Coins", "components": [{"type": "CoinsController"}]},
  {"name": "Menu", "components": [{"type": "MenuNavigation"}]},
  {"name": "GiftRoot", "components": [{"type": "Gift", "CoinsController": "Coins", "MenuNavigation": "Menu",
     "gift_dialog": "GiftRoot/Dialog", "awarded_panel": "GiftRoot/Dialog/Awarded",
     "icon_video": "icons/video.png", "icon_download": "icons/download.png", "icon_follow": "icons/follow.png",
     "icon_heart": "icons/heart.png",
     "item1_icon": "GiftRoot/Dialog/Icon1", "item1_title": "GiftRoot/Dialog/Title1",
     "item1_description": "GiftRoot/Dialog/Description1", "item1_button": "GiftRoot/Dialog/Button1",
     "item2_icon": "GiftRoot/Dialog/Icon2", "item2_title": "GiftRoot/Dialog/Title2",
     "item2_description": "GiftRoot/Dialog/Description2", "item2_button": "GiftRoot/Dialog/Button2",
     "title1": "scene title"}],
   "children": [{"name": "Dialog", "active": false, "children": [
     {"name": "Awarded", "active": false},
     {"name": "Icon1", "components": [{"type": "Image"}]}, {"name": "Icon2", "components": [{"type": "Image"}]},
     {"name": "Title1", "components": [{"type": "Text", "text": "scene title"}]},
     {"name": "Description1", "components": [{"type": "Text"}]},
     {"name": "Button1", "components": [{"type": "Text"}]},
     {"name": "Title2", "components": [{"type": "Text"}]},
     {"name": "Description2", "components": [{"type": "Text"}]},
     {"name": "Button2", "components": [{"type": "Text"}]}]}]}
]})";

struct GiftDialog : GarageFixture {
  void SetUp() override {
    TypeRegistry::Global().Register<MenuNavigation>("MenuNavigation");
    // The sizes 8, 9, 10 and 11 are what PictureOf returns for video, download, follow and heart.
    // The files are written before the scene that names them is loaded.
    WriteSquare(assets, "icons/video.png", 8);
    WriteSquare(assets, "icons/download.png", 9);
    WriteSquare(assets, "icons/follow.png", 10);
    WriteSquare(assets, "icons/heart.png", 11);
    assets.Write("scenes/Menu.json", kMenuScene);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("Menu", &error)) << error;
    engine->RunFrames(1);
    gift = engine->FindObjectOfType<Gift>();
    menu = engine->FindObjectOfType<MenuNavigation>();
    host.calls.clear();  // the menu's own "start"; the tests look at what the offers send
  }
  // Which picture an offer shows, by its size; 0 when none.
  int PictureOf(const std::string& icon) const {
    const Sprite& s = Obj("GiftRoot/Dialog/" + icon)->GetComponent<Image>()->currentSprite();
    return s ? s.texture->width() : 0;
  }
  std::string Shown(const std::string& text) const { return TextOf("GiftRoot/Dialog/" + text); }
  void Back() {
    // The press is injected first and then one frame is run, so it has been handled by the time
    // this returns.
    engine->injectedInput()->PressBack();
    engine->RunFrames(1);
  }
  Gift* gift = nullptr;
  MenuNavigation* menu = nullptr;
};

// n fields get n - 1 cuts, so twelve empty strings become eleven cuts in a row, which SplitFields
// turns back into twelve empty fields.
std::string Join(const Strings& fields) {
  std::string s;
  for (size_t i = 0; i < fields.size(); ++i) s += (i ? "<->" : "") + fields[i];
  return s;
}

// As the last of an offer's six fields, this makes it a video offer; the link offers in these
// tests have a web address there.
const std::string kTag(Gift::kVideoOfferTag);

// Reads the flag as a menu controller of the default order would, on each back-key press.
struct Watcher : Component {
  // Must be set before the first back press, since Update follows it without a check.
  MenuNavigation* menu = nullptr;
  std::vector<bool> seen;
  void Update() override {
    if (input().BackKeyDown()) seen.push_back(menu->gift_dialog_showing);
  }
};

}  // namespace

// Numbers outside int32_t give 0 and are not clamped: 2147483647 is kept, 2147483648 becomes 0.
// The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int. The last
// case holds bytes outside ASCII, which do not count as digits.
TEST(GiftCoins, CoinsFieldsAreSignedWholeNumbersWithBlanksAroundAnythingElseIsZero) {
  struct Case {
    const char* text;
    int32_t coins;
  } cases[] = {{"100", 100},         {" 25 ", 25},          {"\t-5\n", -5},       {"+7", 7},
               {"-5", -5},           {"abc", 0},            {"", 0},              {"   ", 0},
               {"12abc", 0},         {"1 2", 0},            {"+", 0},             {"-", 0},
               {"--5", 0},           {"0x10", 0},           {"1.5", 0},           {"2147483647", 2147483647},
               {"-2147483648", -2147483647 - 1},            {"2147483648", 0},    {"-2147483649", 0},
               {"99999999999999999999999", 0},              {"007", 7},           {"\xEF\xBC\x95", 0}};
  for (const Case& c : cases) EXPECT_EQ(Gift::ParseCoins(c.text), c.coins) << "'" << c.text << "'";
}

TEST(GiftFields, EveryCutCountsEmptyFieldsToo) {
  EXPECT_EQ(Gift::SplitFields("a<->b"), (std::vector<std::string_view>{"a", "b"}));
  EXPECT_EQ(Gift::SplitFields("<-><->"), (std::vector<std::string_view>{"", "", ""}));
  EXPECT_EQ(Gift::SplitFields("a<-b->c"), (std::vector<std::string_view>{"a<-b->c"}));
  // The cut starts at the second "<", so the half cut before it stays in the first field.
  EXPECT_EQ(Gift::SplitFields("a<-<->b"), (std::vector<std::string_view>{"a<-", "b"}));
  // Even an empty string gives one field, so the result has at least one entry.
  EXPECT_EQ(Gift::SplitFields(""), (std::vector<std::string_view>{""}));
}

TEST_F(GiftDialog, TheExampleOffersShowAndPayAsLinkAndVideo) {
  SetCoins(0);
  // Each offer has six fields: picture kind, title, description, coins, button text and url. The
  // second url is the tag, so that offer pays when the video is rewarded and not when it is
  // pressed.
  gift->SetData(Join({"download", "A", "B", "100", "Get", "https://example.org/x", "v", "C", "D", "50", "Watch", kTag}));
  EXPECT_EQ(PictureOf("Icon1"), 9);
  EXPECT_EQ(Shown("Title1"), "A");
  EXPECT_EQ(Shown("Description1"), "B");
  EXPECT_EQ(Shown("Button1"), "Get");
  EXPECT_EQ(PictureOf("Icon2"), 8) << "v is no known picture kind";
  EXPECT_EQ(Shown("Title2"), "C");
  EXPECT_EQ(Shown("Button2"), "Watch");
  EXPECT_FALSE(Active("GiftRoot/Dialog")) << "SetData neither opens nor closes the dialog";

  gift->ShowGiftsDialog();
  gift->Item1Click();
  EXPECT_EQ(Coins(), 100);
  EXPECT_TRUE(Active("GiftRoot/Dialog/Awarded"));
  gift->HideAwardedDialog();
  gift->Item2Click();
  // Pressing the video offer just puts its 50 coins aside; VideoRewarded below brings the balance
  // from 100 to 150.
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(Active("GiftRoot/Dialog/Awarded"));
  gift->VideoRewarded();
  EXPECT_EQ(Coins(), 150);
  EXPECT_TRUE(Active("GiftRoot/Dialog/Awarded"));
  EXPECT_TRUE(Active("GiftRoot/Dialog")) << "the dialog stays open after a payment";
  EXPECT_EQ(host.calls, (Strings{"item1click", "item2click"}));

  gift->Item1Click();
  EXPECT_EQ(Coins(), 250) << "every press of a link offer pays again";
  // The earlier VideoRewarded used up the 50 put aside, and a link press puts nothing aside, so
  // the balance stays at 250.
  gift->VideoRewarded();
  EXPECT_EQ(Coins(), 250) << "nothing put aside pays 0";
}

// Fields are stored one after another as far as the string goes, but the screen changes only when
// all twelve are there. The short case ends after the second title, so title2 becomes S2 while
// url2 keeps the tag and coins2 stays 0.
TEST_F(GiftDialog, SetDataAsATable) {
  struct Case {
    const char* name;
    Strings fields;
    // What is stored afterwards, and whether the screen changed.
    std::string title1, url1, title2, url2;
    int32_t coins1, coins2;
    bool shown;
  } cases[] = {
      {"twelve fields", {"heart", "T1", "D1", " 25 ", "B1", "u1", "follow", "T2", "D2", "-5", "B2", "u2"},
       "T1", "u1", "T2", "u2", 25, -5, true},
      {"extra fields ignored", {"", "T1", "", "1", "", "u1", "", "T2", "", "2", "", "u2", "extra", "more"},
       "T1", "u1", "T2", "u2", 1, 2, true},
      {"all empty", Strings(12, ""), "", "", "", "", 0, 0, true},
      {"coins not numbers", {"", "T1", "", "abc", "", "u1", "", "T2", "", "9999999999", "", "u2"},
       "T1", "u1", "T2", "u2", 0, 0, true},
      {"short: stops at the first missing field", {"heart", "S1", "D", "7", "B", "s1", "x", "S2"},
       "S1", "s1", "S2", kTag, 7, 0, false},
      {"one field", {"download"}, "scene title", "", "", kTag, 0, 0, false},
  };
  for (const Case& c : cases) {
    // Called by hand because the short cases keep old values: without a reload they would show
    // what the case before them stored. It also points `gift` at the new scene's component.
    SetUp();  // a fresh menu scene per case
    gift->SetData(Join(c.fields));
    EXPECT_EQ(gift->title1, c.title1) << c.name;
    EXPECT_EQ(gift->url1, c.url1) << c.name;
    EXPECT_EQ(gift->title2, c.title2) << c.name;
    EXPECT_EQ(gift->url2, c.url2) << c.name;
    EXPECT_EQ(gift->coins1, c.coins1) << c.name;
    EXPECT_EQ(gift->coins2, c.coins2) << c.name;
    EXPECT_EQ(Shown("Title1"), c.shown ? c.title1 : "scene title") << c.name;
    // Anything but heart is taken to show the video picture, which holds for the rows above; a
    // shown row starting with download or follow would need its own size here. An untouched icon
    // has no sprite and gives 0.
    EXPECT_EQ(PictureOf("Icon1"), c.shown ? (c.fields[0] == "heart" ? 11 : 8) : 0) << c.name;
    // `shown` is tested first because the one-field row has no fields[6] to read.
    if (c.shown && c.fields[6] == "follow") {
      EXPECT_EQ(PictureOf("Icon2"), 10) << c.name;
    }
  }
}

TEST_F(GiftDialog, PictureKindsAreExactAndCaseSensitive) {
  struct Case {
    const char* kind;
    int picture;
  } cases[] = {{"download", 9}, {"follow", 10}, {"heart", 11}, {"Heart", 8}, {"heart ", 8}, {"", 8}, {"video", 8}};
  for (const Case& c : cases) {
    // Both offers get the same kind, so each is checked against every row. All twelve fields are
    // present, so each round redraws the pictures and no reset is needed. A trailing blank makes a
    // kind unknown, though blanks around coins are ignored.
    gift->SetData(Join({c.kind, "", "", "", "", "", c.kind, "", "", "", "", ""}));
    EXPECT_EQ(PictureOf("Icon1"), c.picture) << "'" << c.kind << "'";
    EXPECT_EQ(PictureOf("Icon2"), c.picture) << "'" << c.kind << "'";
  }
}

TEST_F(GiftDialog, ALaterVideoOfferReplacesTheAmountPutAside) {
  SetCoins(0);
  // Both offers carry the tag, so the second press replaces the 50 put aside with 30; the payment
  // is 30, not 80.
  gift->SetData(Join({"", "", "", "30", "", kTag, "", "", "", "50", "", kTag}));
  gift->Item2Click();
  gift->Item1Click();
  EXPECT_EQ(gift->coinsPutAside(), 30);
  gift->VideoRewarded();
  EXPECT_EQ(Coins(), 30);
  EXPECT_EQ(gift->coinsPutAside(), 0);
}

// An offer's coins that cannot be saved are not paid, and the player hears why instead of "awarded".
TEST_F(GiftDialog, AnOfferThatCannotBeSavedPaysNothingAndSaysSo) {
  SetCoins(10);
  gift->SetData(Join({"", "", "", "40", "", "http://x", "", "", "", "25", "", kTag}));
  gift->ShowGiftsDialog();
  // Set after SetCoins, so the starting 10 coins are in the store before saves begin to fail.
  store.RefuseSaves(SaveProblem::DiskFull);
  gift->Item1Click();
  gift->Item2Click();
  gift->VideoRewarded();
  EXPECT_EQ(Coins(), 10);
  EXPECT_FALSE(Active("GiftRoot/Dialog/Awarded"));
  ASSERT_NE(SaveFailureNotice::Current(*engine), nullptr);
  EXPECT_EQ(SaveFailureNotice::Current(*engine)->message(),
            "Could not save: the disk is full. The coins of the offer were not paid.");
  engine->RunFor(SaveFailureNotice::kShowSeconds + 0.1);
  EXPECT_EQ(SaveFailureNotice::Current(*engine), nullptr) << "the notice goes after a while";

  store.RefuseSaves(SaveProblem::None);
  // Saves work again and one press pays 10 + 40 = 50, which also shows that the refused payments
  // were not kept and added later.
  gift->Item1Click();
  EXPECT_EQ(Coins(), 50);
  EXPECT_TRUE(Active("GiftRoot/Dialog/Awarded"));
}

TEST_F(GiftDialog, ANegativeLinkOfferLowersTheCoins) {
  SetCoins(10);
  gift->SetData(Join({"", "", "", "-4", "", "http://x", "", "", "", "", "", ""}));
  // The sign is kept when paying: 10 - 4 = 6.
  gift->Item1Click();
  EXPECT_EQ(Coins(), 6);
}

TEST_F(GiftDialog, TheBackKeyClosesTheAwardedPanelFirstThenTheDialog) {
  gift->ShowGiftsDialog();
  EXPECT_TRUE(menu->gift_dialog_showing);
  // With both the panel and the dialog showing, each press may close just one of them, so two
  // presses are needed to clear the screen.
  gift->ShowAwardedDialog();
  Back();
  EXPECT_FALSE(Active("GiftRoot/Dialog/Awarded"));
  EXPECT_TRUE(Active("GiftRoot/Dialog"));
  EXPECT_TRUE(menu->gift_dialog_showing);
  Back();
  EXPECT_FALSE(Active("GiftRoot/Dialog"));
  EXPECT_FALSE(menu->gift_dialog_showing);
  Back();  // nothing showing: the gift dialog leaves the key to the menu
  EXPECT_FALSE(Active("GiftRoot/Dialog"));
}

TEST_F(GiftDialog, GiftRunsAfterTheMenuSoOnePressDoesOneThing) {
  // The menu's check reads the flag as it stood before Gift handled the same press.
  static_assert(Gift::kExecutionOrder > Component::kExecutionOrder);
  // Watcher keeps the default execution order, so it runs before Gift in a frame, as the assertion
  // above requires. Were Gift first, it would have cleared the flag already and `seen` would hold
  // false; a menu reading it then could act on the same press.
  auto* w = engine->CreateObject("Watcher")->AddComponent<Watcher>();
  w->menu = menu;
  gift->ShowGiftsDialog();
  engine->RunFrames(1);
  Back();
  EXPECT_EQ(w->seen, std::vector<bool>{true}) << "on the closing press the menu still sees the dialog";
  EXPECT_FALSE(menu->gift_dialog_showing);
}

TEST_F(GiftDialog, RandomOfferStringsNeverCrash) {
  // The fixed seed gives the same strings on each run, so a failure can be repeated.
  std::mt19937 rng(20261223);
  // Whole cuts, halves of cuts, known kinds, numbers at the edge of the range and stray bytes, to
  // reach the splitting and parsing branches far more often than random bytes would. The NUL is
  // built by length because a plain literal would end at it.
  const std::string pieces[] = {"<->", "<-", "->", "<", ">", "-", " ", "9", "-1", "+", "download", "heart",
                                "follow", kTag, "\xff", std::string(1, '\0'), "2147483648", "\xe2\x98\x85"};
  std::uniform_int_distribution<int> count(0, 40), pick(0, static_cast<int>(std::size(pieces)) - 1), byte(0, 255);
  for (int i = 0; i < 100000; ++i) {
    std::string data;
    for (int n = count(rng); n > 0; --n) {
      if (rng() % 4 == 0)
        data += static_cast<char>(byte(rng));
      else
        data += pieces[pick(rng)];
    }
    gift->SetData(data);
    // The offers are pressed on every thousandth string, 100 times in all, so that odd coins and
    // urls also go through the paying code without slowing each round.
    if (i % 1000 == 0) {
      gift->Item1Click();
      gift->Item2Click();
      gift->VideoRewarded();
    }
  }
  // Nothing is compared; getting here without a crash is the result.
  SUCCEED();
}
