// The main menu: what it does when it starts, the settings dialog and the back key.
#include <gtest/gtest.h>

#include "frontend/MenuNavigation.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/Dropdown.h"
#include "profile/Settings.h"
#include "shared/LoadingPanel.h"
#include "support/RecordingHost.h"
#include "support/TempAssets.h"

using namespace hw;
using namespace hw::test;

namespace {

// Stands for the gift dialog: open while `open`, and the back key closes it, as the real one does.
// It keeps the default execution order and is created before the menu, so only the menu's own
// order puts the menu's check first.
struct FakeGift : Component {
  Ref<MenuNavigation> menu;
  bool open = false;
  void Update() override {
    if (open && input().BackKeyDown()) {
      open = false;
      if (menu) menu->gift_dialog_showing = false;
    }
  }
  void Show() {
    open = true;
    if (menu) menu->gift_dialog_showing = true;
  }
  static void Describe(TypeBuilder& t) { t.Field("menu", &FakeGift::menu); }
};

constexpr const char* kMenuScene = R"({"objects": [
  {"name": "Gift", "components": [{"type": "FakeGift", "menu": "Nav"}]},
  {"name": "Settings", "components": [{"type": "Settings"}]},
  {"name": "Nav", "components": [{"type": "MenuNavigation", "Settings": "Settings",
    "settings_dialog": "Dialog", "steering_dropdown": "Dialog/Steering"}]},
  {"name": "Panel", "components": [{"type": "LoadingPanel", "loading_panel": "Overlay"}]},
  {"name": "Dialog", "active": false, "children": [
    {"name": "Steering", "components": [{"type": "Dropdown", "options": ["Tilt", "Buttons", "Steering wheel"],
      "onValueChanged": [{"target": "Nav", "component": "MenuNavigation", "op": "SteeringChange"}]}]}]},
  {"name": "Overlay"}]})";

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    auto& r = TypeRegistry::Global();
    r.Register<MenuNavigation>("MenuNavigation");
    r.Register<Settings>("Settings");
    r.Register<LoadingPanel>("LoadingPanel");
    r.Register<Dropdown>("Dropdown");
    r.Register<FakeGift>("FakeGift");
    assets.Write("scenes/Menu.json", kMenuScene);
    assets.Write("scenes/Garage.json", R"({"objects": [{"name": "GarageRoot"}]})");
  }

  // A fresh start of the app on the same profile.
  void StartMenu() {
    engine = std::make_unique<Engine>(assets.Config());
    UseProfileStore(*engine, store);
    ASSERT_TRUE(engine->LoadSceneNow("Menu"));
    engine->RunFrames(1);
    nav = engine->Find("Nav")->GetComponent<MenuNavigation>();
  }
  Dropdown& steering() { return *engine->Find("Dialog/Steering")->GetComponent<Dropdown>(); }
  bool dialogShown() { return engine->Find("Dialog")->activeSelf(); }
  void Back() {
    engine->injectedInput()->PressBack();
    engine->RunFrames(1);
  }

  MemoryProfileStore store;
  RecordingHost host{{"start", "exit", "moregames"}};
  TempAssets assets;
  std::unique_ptr<Engine> engine;
  MenuNavigation* nav = nullptr;
};

}  // namespace

TEST_F(MenuTest, StartsAtNormalSpeedWithSoundAndTellsTheHost) {
  engine = std::make_unique<Engine>(assets.Config());
  UseProfileStore(*engine, store);
  engine->time().SetTimeScale(0.05f);  // as a finish dialog leaves it
  AudioListener::SetPause(*engine, true);
  ASSERT_TRUE(engine->LoadSceneNow("Menu"));
  engine->RunFrames(1);
  EXPECT_EQ(engine->time().timeScale(), 1.f);
  EXPECT_FALSE(AudioListener::pause(*engine));
  EXPECT_EQ(host.calls, std::vector<std::string>{"start"});
}

TEST_F(MenuTest, SteeringChoiceIsStoredAtOnceAndShownOnReopening) {
  StartMenu();
  EXPECT_EQ(store.GetInt("controls", -1), 1);  // a new profile's default
  nav->SettingsClick();
  EXPECT_TRUE(dialogShown());
  EXPECT_EQ(steering().value(), 1);

  steering().SetValue(2);  // the player's choice, through the drop-down's change event
  EXPECT_EQ(store.GetInt("controls", -1), 2);
  nav->HideAllDialogs();
  EXPECT_FALSE(dialogShown());
  EXPECT_FALSE(nav->dialog_showing());

  nav->SettingsClick();
  EXPECT_EQ(steering().value(), 2);
  EXPECT_EQ(store.GetInt("controls", -1), 2);  // showing the choice stored nothing else
}

TEST_F(MenuTest, ChoiceBeforeTheFirstGarageVisitGoesBackToOneOnTheNextStart) {
  StartMenu();
  nav->SettingsClick();
  steering().SetValue(0);
  EXPECT_EQ(store.GetInt("controls", -1), 0);
  StartMenu();
  EXPECT_EQ(store.GetInt("controls", -1), 1);
  EXPECT_EQ(store.GetInt("firstrun", -1), -1);  // the menu never writes it

  store.SetInt("firstrun", 1);  // the garage has been opened
  nav->SettingsClick();
  steering().SetValue(0);
  StartMenu();
  EXPECT_EQ(store.GetInt("controls", -1), 0);
  nav->SettingsClick();
  EXPECT_EQ(steering().value(), 0);
}

TEST_F(MenuTest, BackKeyDoesOneThingPerPress) {
  StartMenu();
  host.calls.clear();

  // Settings open: the press only closes them.
  nav->SettingsClick();
  Back();
  EXPECT_FALSE(dialogShown());
  EXPECT_TRUE(host.calls.empty());

  // Gift dialog open: the press that closes it does not also ask to exit.
  engine->Find("Gift")->GetComponent<FakeGift>()->Show();
  Back();
  EXPECT_FALSE(nav->gift_dialog_showing);
  EXPECT_TRUE(host.calls.empty());

  // Nothing open: "exit" once per press, and the menu stays.
  Back();
  Back();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"exit", "exit"}));
  EXPECT_EQ(engine->sceneName(), "Menu");
}

TEST_F(MenuTest, GiftDialogFlagAloneHoldsTheKey) {
  StartMenu();
  host.calls.clear();
  nav->gift_dialog_showing = true;  // a gift dialog that leaves the key to nobody
  Back();
  Back();
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(MenuTest, PlayShowsTheOverlayBeforeTheGarageLoads) {
  StartMenu();
  EXPECT_FALSE(engine->Find("Overlay")->activeSelf());
  nav->Play();
  EXPECT_TRUE(engine->Find("Overlay")->activeSelf());
  EXPECT_EQ(engine->sceneName(), "Menu");
  engine->RunFrames(1);
  EXPECT_EQ(engine->sceneName(), "Garage");
}

TEST_F(MenuTest, MoreGamesGoesToTheHost) {
  StartMenu();
  host.calls.clear();
  nav->MoreGames();
  EXPECT_EQ(host.calls, std::vector<std::string>{"moregames"});
}
