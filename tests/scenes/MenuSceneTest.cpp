// The shipped menu scene, driven headless: the social icons, the back key over stacked dialogs and
// the cross-promotion box at every screen shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneHarness.h"
#include "app/DesktopHost.h"
#include "frontend/Gift.h"
#include "frontend/MenuNavigation.h"
#include "platform/render/RenderWorld.h"
#include "support/RecordingHost.h"

using namespace hw;
using namespace hw::test;

namespace {

using Strings = std::vector<std::string>;

struct MenuScene : SceneHarness {
  MenuScene() {
    Load("Menu");
    engine.RunFrames(1);
  }
  bool Active(const std::string& path) {
    GameObject* o = engine.Find(path);
    return o && o->ActiveInHierarchy();
  }
  // A tap in the middle of a shown UI object, as a finger gives it: down one frame, up the next.
  void Tap(const std::string& path) {
    UiRect r;
    ASSERT_TRUE(systems.ui.RectOf(*engine.Find(path), r)) << path << " is not shown";
    engine.injectedInput()->SetPointer(r.center(), true);
    engine.RunFrames(1);
    engine.injectedInput()->SetPointer(r.center(), false);
    engine.RunFrames(1);
  }
  void Back() {
    engine.injectedInput()->PressBack();
    engine.RunFrames(1);
  }
};

const std::string kIcons = "MenuCanvas/SocialClick/Icons";
const std::string kGift = "MenuCanvas/GiftDialogSlot/Gift";

}  // namespace

TEST(MenuScene, SocialIconsWaitForTheHostThenAskItToOpenEachNetwork) {
  RecordingHost host{{"start", "opensocial"}};
  MenuScene s;
  EXPECT_FALSE(s.Active(kIcons));
  // The host reaches the row by the object's name, between frames.
  s.engine.SendMessage("SocialClick", "ShowSocialIcons");
  s.engine.RunFrames(1);
  ASSERT_TRUE(s.Active(kIcons));

  host.calls.clear();
  for (const char* icon : {"Facebook", "Youtube", "Twitter", "Instagram"}) s.Tap(kIcons + "/" + icon);
  EXPECT_EQ(host.calls, (Strings{"opensocial:facebook", "opensocial:youtube", "opensocial:twitter",
                                 "opensocial:instagram"}));
}

TEST(MenuScene, TheDesktopHostShowsTheSocialIcons) {
  SceneHarness s;
  auto host = InstallDesktopHost(s.engine);
  s.Load("Menu");
  s.engine.RunFrames(2);
  GameObject* icons = s.engine.Find(kIcons);
  ASSERT_NE(icons, nullptr);
  EXPECT_TRUE(icons->ActiveInHierarchy());
}

// The host may open the gift dialog while the settings are up; it is drawn over them, so the back
// key closes it first (its awarded panel before it) and the settings on the next press.
TEST(MenuScene, BackKeyWithSettingsAndGiftDialogOpenClosesTheTopmostOnly) {
  RecordingHost host{{"start", "exit"}};
  MenuScene s;
  auto* menu = s.engine.FindObjectOfType<MenuNavigation>();
  auto* gift = s.engine.FindObjectOfType<Gift>();
  ASSERT_TRUE(menu && gift);
  menu->SettingsClick();
  gift->ShowGiftsDialog();
  gift->ShowAwardedDialog();
  host.calls.clear();

  Vec2 middle = s.systems.ui.screenSize() * 0.5f;
  GameObject* top = s.systems.ui.Raycast(middle);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->Path().rfind(kGift + "/Dialog", 0), 0u) << "on top: " << top->Path();

  struct Step {
    bool awarded, gift, settings;
  };
  for (Step want : {Step{false, true, true}, Step{false, false, true}, Step{false, false, false}}) {
    s.Back();
    EXPECT_EQ(s.Active(kGift + "/Dialog/Awarded"), want.awarded);
    EXPECT_EQ(s.Active(kGift + "/Dialog"), want.gift);
    EXPECT_EQ(menu->gift_dialog_showing, want.gift);
    EXPECT_EQ(s.Active("MenuCanvas/SettingsDialog"), want.settings);
    EXPECT_EQ(menu->dialog_showing(), want.settings);
    EXPECT_TRUE(host.calls.empty());
  }
  s.Back();
  EXPECT_EQ(host.calls, Strings{"exit"});
}

// With a pad alone: the settings opened from the focus, the gift dialog put over them by the host;
// each B closes the topmost dialog only, sends no "exit" while it closed one, and the focus comes
// back to where it was before that dialog opened.
TEST(MenuScene, PadBClosesOneDialogAtATimeAndTheFocusComesBack) {
  RecordingHost host{{"start", "exit"}};
  MenuScene s;
  s.engine.RunFor(0.5);  // the loading overlay has gone
  auto press = [&](PadButton b) {
    s.engine.injectedInput()->SetPadButton(b, true);
    s.engine.RunFrames(1);
    s.engine.injectedInput()->SetPadButton(b, false);
    s.engine.RunFrames(1);
  };
  auto focus = [&] {
    GameObject* f = s.systems.ui.focused();
    return f ? f->Path() : std::string("none");
  };
  press(PadButton::DpadDown);  // shows the ring on Play
  press(PadButton::DpadDown);
  ASSERT_EQ(focus(), "MenuCanvas/SettingsButton");
  press(PadButton::A);
  ASSERT_TRUE(s.Active("MenuCanvas/SettingsDialog"));
  press(PadButton::DpadDown);
  ASSERT_EQ(focus(), "MenuCanvas/SettingsDialog/Card/MusicSlider");
  s.engine.FindObjectOfType<Gift>()->ShowGiftsDialog();
  s.engine.RunFrames(1);
  EXPECT_EQ(focus().rfind(kGift + "/Dialog/", 0), 0u) << focus();
  host.calls.clear();

  struct Step {
    bool gift, settings;
    const char* focus;
  } steps[] = {
      {false, true, "MenuCanvas/SettingsDialog/Card/MusicSlider"},
      {false, false, "MenuCanvas/SettingsButton"},
  };
  for (const Step& want : steps) {
    press(PadButton::B);
    EXPECT_EQ(s.Active(kGift + "/Dialog"), want.gift);
    EXPECT_EQ(s.Active("MenuCanvas/SettingsDialog"), want.settings);
    EXPECT_EQ(focus(), want.focus);
    EXPECT_TRUE(host.calls.empty());
  }
  press(PadButton::B);
  EXPECT_EQ(host.calls, Strings{"exit"});
}

// The promo box and its caption sit wholly on screen on 4:3, 16:9, 19.5:9 and 20:9 screens.
TEST(MenuScene, PromoIconBoxFitsOnEveryScreenShape) {
  MenuScene s;
  const std::string box = "MenuCanvas/PromoIconSlot/PromoIcon/Box";
  s.engine.Find(box)->SetActive(true);  // as after a good download
  s.engine.Find(box + "/Icon")->SetActive(true);
  for (Vec2 screen : {Vec2(1024, 768), Vec2(1280, 720), Vec2(2340, 1080), Vec2(2400, 1080)}) {
    s.engine.services().Get<RenderWorld>().screenSize = screen;
    for (const std::string& part : {box, box + "/Caption", box + "/Icon"}) {
      UiRect r;
      ASSERT_TRUE(s.systems.ui.RectOf(*s.engine.Find(part), r)) << part;
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x && r.max.y <= screen.y)
          << part << " at " << screen.x << "x" << screen.y << ": " << r.min.x << "," << r.min.y << " to " << r.max.x
          << "," << r.max.y;
    }
  }
}
