// Every dialog of the shipped menu, garage and level, alone and stacked: the keys' focus stays on
// the topmost dialog's own controls, and a tap on anything outside it presses nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "frontend/Gift.h"
#include "frontend/MenuNavigation.h"
#include "garage/DialogController.h"
#include "level/GameUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/UiNodes.h"

using namespace hw;
using namespace hw::test;

namespace {

// One row of the table: a scene, the steps that open its dialogs once it is loaded, and the path
// of the dialog expected on top. The steps may open several in turn, or do nothing when the scene
// brings the dialog up itself.
struct DialogCase {
  const char* name;
  const char* scene;
  std::function<void(Engine&)> open;
  const char* top;  // the dialog that must keep the focus
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside DialogCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

// Throws when the scene has no such component, so the helpers below can call straight through the
// reference.
template <class T>
T& The(Engine& e) {
  T* t = e.FindObjectOfType<T>();
  if (!t) throw std::runtime_error("no component of the wanted type in " + e.sceneName());
  return *t;
}

void Settings(Engine& e) { The<MenuNavigation>(e).SettingsClick(); }
void Gifts(Engine& e) { The<Gift>(e).ShowGiftsDialog(); }
void Awarded(Engine& e) { The<Gift>(e).ShowAwardedDialog(); }
DialogController& Garage(Engine& e) { return The<DialogController>(e); }
GameUI& Hud(Engine& e) { return The<GameUI>(e); }

const std::string kGift = "MenuCanvas/GiftDialogSlot/Gift/Dialog";

// In a stacked row the order of the calls is the order of opening, and the last one must end on
// top. Awarded lies beneath the Gifts dialog in the object tree, so when it is on top the Gifts
// dialog's own controls count as outside.
const DialogCase kCases[] = {
    {"Settings", "Menu", Settings, "MenuCanvas/SettingsDialog"},
    {"Gifts", "Menu", Gifts, "MenuCanvas/GiftDialogSlot/Gift/Dialog"},
    {"GiftsAwarded", "Menu", [](Engine& e) { Gifts(e), Awarded(e); }, "MenuCanvas/GiftDialogSlot/Gift/Dialog/Awarded"},
    {"GiftsOverSettings", "Menu", [](Engine& e) { Settings(e), Gifts(e); }, "MenuCanvas/GiftDialogSlot/Gift/Dialog"},
    {"AwardedOverSettings", "Menu", [](Engine& e) { Settings(e), Gifts(e), Awarded(e); },
     "MenuCanvas/GiftDialogSlot/Gift/Dialog/Awarded"},
    {"UpgradeSpeed", "Garage", [](Engine& e) { Garage(e).ShowUpgradeSpeedDialog(); }, "Dialogs/UpgradeSpeed"},
    {"UpgradeAcceleration", "Garage", [](Engine& e) { Garage(e).ShowUpgradeAccelerationDialog(); },
     "Dialogs/UpgradeAcceleration"},
    {"UpgradeBrakes", "Garage", [](Engine& e) { Garage(e).ShowUpgradeBrakesDialog(); }, "Dialogs/UpgradeBrakes"},
    {"BuyVehicle", "Garage", [](Engine& e) { Garage(e).ShowBuyVehicleDialog(); }, "Dialogs/BuyVehicle"},
    {"NotEnoughCoins", "Garage", [](Engine& e) { Garage(e).ShowNotEnoughCoinsDialog(); }, "Dialogs/NotEnoughCoins"},
    {"SocialRewards", "Garage", [](Engine& e) { Garage(e).ShowRewardsDialog(); }, "Dialogs/SocialRewards"},
    {"RewardedOverRewards", "Garage", [](Engine& e) { Garage(e).ShowRewardsDialog(), Garage(e).ShowRewardedDialog(); },
     "Dialogs/SocialRewarded"},
    {"Tutorial", "Scene", [](Engine&) {}, "HUD/Tutorial0"},
    {"PauseOverTutorial", "Scene", [](Engine& e) { Hud(e).PauseDialogShow(); }, "HUD/PauseDialog"},
    {"Crash", "Scene", [](Engine& e) { Hud(e).CrashDialogShow(); }, "HUD/CrashDialog"},
    {"Finish", "Scene", [](Engine& e) { Hud(e).FinishDialogShow("Level finish bonus: 200"); }, "HUD/FinishDialog"},
    {"FinishGame", "Scene", [](Engine& e) { Hud(e).FinishGameDialogShow("Level finish bonus: 200"); },
     "HUD/FinishGameDialog"},
};

class DialogFocus : public ::testing::TestWithParam<DialogCase> {
 protected:
  SceneHarness s;

  // Holds the key for one frame and releases it for another, so the same key twice in a row, such
  // as Up, Up, arrives as two presses.
  void Press(Key k) {
    s.engine.injectedInput()->SetKey(k, true);
    s.engine.RunFrames(1);
    s.engine.injectedInput()->SetKey(k, false);
    s.engine.RunFrames(1);
  }
  // Every button, slider and drop-down shown now.
  std::vector<GameObject*> ShownControls() {
    std::vector<GameObject*> out;
    // A std::function because the walk calls itself. It turns back at an inactive object, which
    // leaves out everything below it too.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
      if (!o.ActiveInHierarchy()) return;
      UiRect r;
      if (UsableControl(o) && s.systems.ui.RectOf(o, r)) out.push_back(&o);
      for (auto& c : o.children()) walk(*c);
    };
    for (auto& r : s.engine.roots()) walk(*r);
    return out;
  }
  std::string Focused() {
    GameObject* f = s.systems.ui.focused();
    return f ? f->Path() : "none";
  }
};

TEST_P(DialogFocus, StaysOnTheTopmostDialogByArrowsAndByTap) {
  const DialogCase& c = GetParam();
  s.store.SetInt("firstrun", 1);  // the garage's first-run defaults are written already
  s.Load(c.scene);
  s.engine.RunFrames(2);
  c.open(s.engine);
  s.engine.RunFrames(1);
  GameObject* top = s.engine.Find(c.top);
  ASSERT_NE(top, nullptr) << c.top;
  // Settles that the wanted dialog really is on top, since the focus and tap checks below are all
  // measured against it.
  ASSERT_EQ(s.systems.ui.TopDialog(), top->GetComponent<ModalDialog>()) << c.top << " is not the topmost dialog";
  // Having no focus at all counts as a failure, the same as focus on another dialog.
  auto inside = [&] {
    GameObject* f = s.systems.ui.focused();
    return f && f->IsDescendantOf(top);
  };
  EXPECT_TRUE(inside()) << "opened: focus on " << Focused();

  // Each direction comes three times, mostly in a row, to push past the last control on that side,
  // where focus could slip out to whatever lies behind.
  for (Key k : {Key::Up, Key::Up, Key::Right, Key::Right, Key::Down, Key::Down, Key::Down, Key::Left, Key::Left,
                Key::Left, Key::Up, Key::Right}) {
    if (GameObject* f = s.systems.ui.focused(); f && UsableControl(*f) && !dynamic_cast<Button*>(UsableControl(*f)) &&
                                                 (k == Key::Left || k == Key::Right))
      continue;  // left and right change a slider or drop-down; the walk is about moving
    Press(k);
    EXPECT_TRUE(inside()) << "after " << KeyName(k) << ": focus on " << Focused();
  }

  // Gathered after the key walk and before the first tap. Controls of a lower dialog in the stack
  // belong here as much as those of the scene behind.
  std::vector<GameObject*> outside;
  for (GameObject* o : ShownControls())
    if (!o->IsDescendantOf(top)) outside.push_back(o);
  for (GameObject* o : outside) {
    UiRect r;
    ASSERT_TRUE(s.systems.ui.RectOf(*o, r));
    // Where the dialog's own control lies over it, the tap is the dialog's to take.
    if (GameObject* hit = s.systems.ui.PressTarget(r.center()); hit && hit->IsDescendantOf(top)) {
      bool own = false;
      // The hit may be a label within a button, so the search climbs the parents until it meets a
      // usable control. A hit on the dialog's bare panel finds none, and that spot is tapped.
      for (GameObject* h = hit; h && !own; h = h->parent()) own = UsableControl(*h) != nullptr;
      if (own) continue;
    }
    s.engine.injectedInput()->SetPointer(r.center(), true);
    s.engine.RunFrames(1);
    // Checked while the pointer is still down, and on all the outside buttons, not only the one
    // aimed at, because the tap could land on a neighbour.
    for (GameObject* other : outside) {
      if (auto* b = other->GetComponent<Button>()) {
        EXPECT_FALSE(b->pressed()) << "a tap on " << o->Path() << " pressed " << other->Path();
      }
    }
    EXPECT_TRUE(inside()) << "after a tap on " << o->Path() << ": focus on " << Focused();
    // The release completes the tap, which must not close the dialog or open another. This is an
    // assertion because the remaining taps make sense only with the same dialog on top.
    s.engine.injectedInput()->SetPointer(r.center(), false);
    s.engine.RunFrames(1);
    ASSERT_EQ(s.systems.ui.TopDialog(), top->GetComponent<ModalDialog>()) << "a tap on " << o->Path() << " changed the dialogs";
  }
}

// The row's name becomes the end of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, DialogFocus, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DialogCase>& i) { return std::string(i.param.name); });

}  // namespace
