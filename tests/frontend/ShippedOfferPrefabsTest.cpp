// The shipped gift dialog and cross-promotion icon prefabs, placed in a menu-like scene the way
// the menu places them: under their slots, with the scene's references set by overrides.
#include <gtest/gtest.h>

#include "frontend/Gift.h"
#include "frontend/MenuNavigation.h"
#include "garage/GarageFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace hw;
using namespace hw::test;

namespace {

using Strings = std::vector<std::string>;

// The object names matter: the overrides point at "Coins" and "MenuNavigation", the tests find
// objects by their path from the slots, and host messages are addressed to "GiftDialog".
constexpr const char* kScene = R"({"objects": [
  {"name": "Coins", "components": [{"type": "CoinsController"}]},
  {"name": "MenuNavigation", "components": [{"type": "MenuNavigation"}]},
  {"name": "GiftDialogSlot", "children": [{"name": "GiftDialog", "prefab": "prefabs/ui/GiftDialog.json",
     "overrides": {"": {"Gift": {"CoinsController": "Coins", "MenuNavigation": "MenuNavigation"}}}}]},
  {"name": "PromoIconSlot", "children": [{"name": "PromoIcon", "prefab": "prefabs/ui/PromoIcon.json"}]}
]})";

struct ShippedPrefabs : GarageFixture {
  // Swaps the fixture's engine for one rooted at the shipped assets, so the prefab paths resolve
  // to the real files. The scene itself is written to the temp folder and therefore loaded by its
  // full path. The new engine needs the profile store attached again before anything loads.
  void SetUp() override {
    TypeRegistry::Global().Register<MenuNavigation>("MenuNavigation");
    EngineConfig config;
    config.assetsRoot = std::string(HAULWAY_SOURCE_DIR) + "/assets";
    engine = std::make_unique<Engine>(config);
    UseProfileStore(*engine, store);
    assets.Write("scenes/SlotMenu.json", kScene);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneFile(assets.root() + "/scenes/SlotMenu.json", "Menu", &error)) << error;
    engine->RunFrames(1);
    gift = engine->FindObjectOfType<Gift>();
    menu = engine->FindObjectOfType<MenuNavigation>();
    host.calls.clear();  // the menu's own "start"; the tests look at what the offers send
    ASSERT_NE(gift, nullptr);
  }
  void Click(const std::string& path) { engine->Find(path)->GetComponent<Button>()->Click(); }
  // Gives 0 when there is no sprite, so a missing picture fails the comparison instead of crashing
  // the test.
  int PictureWidth(const std::string& path) {
    const Sprite& s = engine->Find(path)->GetComponent<Image>()->currentSprite();
    return s ? s.texture->width() : 0;
  }
  Gift* gift = nullptr;
  MenuNavigation* menu = nullptr;
};

}  // namespace

TEST_F(ShippedPrefabs, TheGiftDialogOpensShowsTheHostsOffersAndPays) {
  const std::string d = "GiftDialogSlot/GiftDialog/Dialog";
  EXPECT_FALSE(Active(d));
  Click("GiftDialogSlot/GiftDialog/GiftButton");
  EXPECT_TRUE(Active(d));
  EXPECT_TRUE(menu->gift_dialog_showing);
  EXPECT_FALSE(Active(d + "/Awarded"));

  // Starting from zero makes the later balances exact sums of what the offers paid.
  SetCoins(0);
  // Six fields for each offer, joined by "<->". As the checks below show, the second is the title,
  // the third the description, the fourth the coins and the fifth the button's label.
  gift->SetData("follow<->Follow us<->On every network<->40<->Follow<->https://example.org<->"
                "anything<->Watch<->A video<->60<->Play<->" + std::string(Gift::kVideoOfferTag));
  EXPECT_EQ(TextOf(d + "/Panel/Offer1/Title"), "Follow us");
  EXPECT_EQ(TextOf(d + "/Panel/Offer1/Button/Label"), "Follow");
  EXPECT_EQ(TextOf(d + "/Panel/Offer2/Description"), "A video");
  EXPECT_EQ(PictureWidth(d + "/Panel/Offer1/Icon"), 96);
  EXPECT_EQ(PictureWidth(d + "/Panel/Offer2/Icon"), 96);

  // This offer pays on the press itself: 0 + 40 = 40.
  Click(d + "/Panel/Offer1/Button");
  EXPECT_EQ(Coins(), 40);
  EXPECT_TRUE(Active(d + "/Awarded"));
  Click(d + "/Awarded/Panel/OK");
  EXPECT_FALSE(Active(d + "/Awarded"));
  // The video offer pays nothing on the press. Only the VideoRewarded message brings its 60 coins,
  // 40 + 60 = 100.
  Click(d + "/Panel/Offer2/Button");
  EXPECT_EQ(Coins(), 40);
  engine->SendMessage("GiftDialog", "VideoRewarded");
  engine->RunFrames(1);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(host.calls, (Strings{"item1click", "item2click"}));

  Click(d + "/Panel/Close");
  EXPECT_FALSE(Active(d));
  // The flag has to fall with the dialog, because the menu ignores the back key for as long as it
  // is set.
  EXPECT_FALSE(menu->gift_dialog_showing);
}

// Messages are addressed by object name, so renaming the dialog in the scene would cut the host
// off from it. The offers arrive after the dialog has been asked to open, and must still fill it.
TEST_F(ShippedPrefabs, TheHostReachesTheGiftByTheDialogsObjectName) {
  engine->SendMessage("GiftDialog", "ShowGiftsDialog");
  engine->SendMessage("GiftDialog", "SetData", Arg::String("heart<->T<->D<->1<->B<->u<->heart<->T2<->D2<->2<->B2<->u2"));
  engine->RunFrames(1);
  EXPECT_TRUE(Active("GiftDialogSlot/GiftDialog/Dialog"));
  EXPECT_EQ(TextOf("GiftDialogSlot/GiftDialog/Dialog/Panel/Offer2/Title"), "T2");
}

TEST_F(ShippedPrefabs, ThePromoIconStaysHiddenWithoutAServerAndTellsTheHostWhenPressed) {
  EXPECT_FALSE(Active("PromoIconSlot/PromoIcon/Box"));
  // The whole log is compared, so this must be the only line written, and it comes from the frame
  // run in SetUp.
  EXPECT_EQ(log.lines(), Strings{"WWW Error: no cross-promotion server is set"});
  Click("PromoIconSlot/PromoIcon/Box/Icon");  // hidden: a press cannot reach it
  EXPECT_TRUE(host.calls.empty());
  // Both objects are switched on by hand, since an icon inside a hidden box stays unreachable. The
  // single call at the end shows that the earlier press was dropped, not saved up.
  engine->Find("PromoIconSlot/PromoIcon/Box")->SetActive(true);
  engine->Find("PromoIconSlot/PromoIcon/Box/Icon")->SetActive(true);
  Click("PromoIconSlot/PromoIcon/Box/Icon");
  EXPECT_EQ(host.calls, Strings{"iconclick"});
}
