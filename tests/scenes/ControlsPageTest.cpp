// The controls page in the shipped scenes: opened from the settings and from the pause dialog, it
// shows the keyboard's, a pad's and the touch screen's controls under the stored scheme with the
// device in use lit up, and one back press closes it alone. The tutorial's first tip names the
// device in use. And the settings card, which holds the page's button, is laid out cleanly on the
// desktop and on phones: no two parts and no two press areas overlap, and it stays on screen
// clear of the Gifts button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "frontend/ControlsPage.h"
#include "frontend/MenuNavigation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ControlsText.h"
#include "profile/SettingsProfile.h"

using namespace hw;
using namespace hw::test;

namespace {

// Drives a shipped scene by object path and injected input. The input reference is bound while the
// struct is built, after the harness base and its engine exist, and the engine must have injected
// input for it to be valid.
struct Controls : SceneHarness {
  InjectedInput& in = *engine.injectedInput();
  // Throws with the path in the message, so a renamed object fails the test by name instead of
  // through a null pointer. The component fetched from the result is not checked.
  GameObject* At(const std::string& path) {
    GameObject* o = engine.Find(path);
    if (!o) throw std::runtime_error("no " + path);
    return o;
  }
  // Calls the button itself rather than injecting a tap, so opening a page leaves the device in
  // use as it was. The first test relies on this when it expects the keyboard to be lit after two
  // clicks.
  void Click(const std::string& path) {
    At(path)->GetComponent<Button>()->Click();
    engine.RunFrames(1);
  }
  // One call is one press followed by one frame, so two calls are two separate presses to the
  // dialogs.
  void Back() {
    in.PressBack();
    engine.RunFrames(1);
  }
  std::string Lines(const std::string& page, const char* panel) {
    return At(page + "/Page/Card/" + panel + "/Lines")->GetComponent<Text>()->text;
  }
  // Reads the marker's own active flag, not its parents', so the answer says what the player sees
  // only while the page is showing.
  bool Lit(const std::string& page, const char* panel) { return At(page + "/Page/Card/" + panel + "/InUse")->activeSelf(); }
};

const char* kMenuPage = "MenuCanvas/ControlsPage";
const char* kLevelPage = "HUD/ControlsPage";

}  // namespace

TEST(ControlsPage, FromTheSettingsItShowsEachDevicesControlsAndLightsTheOneInUse) {
  // The position in this array is the number stored under "controls": 0 is Tilt, 1 is Buttons, 2
  // is Wheel. Reordering it would compare the page with the wrong scheme's text.
  const SteeringScheme schemes[] = {SteeringScheme::Tilt, SteeringScheme::Buttons, SteeringScheme::Wheel};
  for (int stored = 0; stored < 3; ++stored) {
    SCOPED_TRACE(stored);
    // A new harness for each scheme, so a stick, finger or key left down by the last round cannot
    // choose the device in this one.
    Controls c;
    c.store.SetInt("firstrun", 1);
    c.store.SetInt("controls", stored);
    c.Load("Menu");
    c.engine.RunFrames(2);
    c.Click("MenuCanvas/SettingsButton");
    c.Click("MenuCanvas/SettingsDialog/Card/ControlsButton");
    auto* page = c.At(kMenuPage)->GetComponent<ControlsPage>();
    ASSERT_TRUE(page->showing());
    const SteeringScheme scheme = schemes[stored];
    EXPECT_EQ(c.Lines(kMenuPage, "KeyboardPanel"), ControlsList(InputDevice::Keyboard, scheme));
    EXPECT_EQ(c.Lines(kMenuPage, "PadPanel"), ControlsList(InputDevice::Pad, scheme));
    EXPECT_EQ(c.Lines(kMenuPage, "TouchPanel"), ControlsList(InputDevice::Touch, scheme));
    EXPECT_NE(c.At(std::string(kMenuPage) + "/Page/Card/Scheme")->GetComponent<Text>()->text.find(SteeringSchemeName(scheme)),
              std::string::npos);
    EXPECT_TRUE(c.Lit(kMenuPage, "KeyboardPanel")) << "a desktop starts on the keyboard";

    // The light follows the player while the page is open.
    struct Step {
      // The steps depend on their order. Each moves to a device that is not lit yet, and the last
      // returns to the keyboard, where the page began. No step releases the input before it, so
      // the newest device has to win.
      std::function<void()> press;
      const char* panel;
    } steps[] = {
        {[&] { c.in.SetPadAxis(PadAxis::RightY, 0.9f); }, "PadPanel"},
        {[&] { c.in.SetFinger(0, {10, 10}, Touch::Phase::Began); }, "TouchPanel"},
        {[&] { c.in.SetKey(Key::W, true); }, "KeyboardPanel"},
    };
    for (const Step& s : steps) {
      s.press();
      c.engine.RunFrames(1);
      // Looks at all three panels, so a light left on fails as well as one that is missing: after
      // the pad step the keyboard and touch panels must both be dark.
      for (const char* panel : {"KeyboardPanel", "PadPanel", "TouchPanel"})
        EXPECT_EQ(c.Lit(kMenuPage, panel), std::string(panel) == s.panel) << s.panel << " / " << panel;
    }
  }
}

TEST(ControlsPage, OneBackPressClosesThePageAloneOverTheSettingsAndOverThePauseDialog) {
  {
    Controls c;
    c.store.SetInt("firstrun", 1);
    c.Load("Menu");
    c.engine.RunFrames(2);
    c.Click("MenuCanvas/SettingsButton");
    c.Click("MenuCanvas/SettingsDialog/Card/ControlsButton");
    c.Back();
    // The component is still found once the page has closed, so closing hides the page and does
    // not destroy it.
    EXPECT_FALSE(c.At(kMenuPage)->GetComponent<ControlsPage>()->showing());
    EXPECT_TRUE(c.At("MenuCanvas/SettingsDialog")->activeSelf()) << "the settings wait for the next press";
    c.Back();
    EXPECT_FALSE(c.At("MenuCanvas/SettingsDialog")->activeSelf());
  }
  {
    Controls c;
    c.store.SetInt("firstrun", 1);
    c.store.SetInt("selected_level", 3);
    c.Load("Scene");
    c.engine.RunFrames(2);
    c.Click("HUD/PauseButton");
    c.Click("HUD/PauseDialog/Controls");
    auto* page = c.At(kLevelPage)->GetComponent<ControlsPage>();
    ASSERT_TRUE(page->showing());
    // No scheme is stored in this block, so the expected text comes from whatever the profile
    // reports as its setting.
    EXPECT_EQ(c.Lines(kLevelPage, "TouchPanel"), ControlsList(InputDevice::Touch, SteeringSchemeOfSetting(SettingsProfile::GetControls(c.engine))));
    c.Back();
    EXPECT_FALSE(page->showing()) << "the back key closes the page over a level dialog";
    EXPECT_TRUE(c.At("HUD/PauseDialog")->activeSelf());
    // Opens the page a second time to check that its own button ends the same way as the back key:
    // page closed, pause dialog still up. The pointer from the first opening is used again.
    c.Click("HUD/PauseDialog/Controls");
    c.Click(std::string(kLevelPage) + "/Page/Card/BackButton");
    EXPECT_FALSE(page->showing());
    EXPECT_TRUE(c.At("HUD/PauseDialog")->activeSelf());
  }
}

TEST(ControlsPage, TheTutorialsFirstTipNamesTheControlsOfTheDeviceInUse) {
  for (int stored = 0; stored < 3; ++stored) {
    SCOPED_TRACE(stored);
    Controls c;
    c.store.SetInt("firstrun", 1);
    c.store.SetInt("controls", stored);
    c.store.SetInt("selected_level", 0);
    c.Load("Scene");
    c.engine.RunFrames(1);
    // Fetched once and read after each change of device, so the tip must be rewritten in place,
    // within the one frame that follows the input.
    Text* tip = c.At("HUD/Tutorial0/Box0/Text")->GetComponent<Text>();
    const SteeringScheme scheme = SteeringSchemeOfSetting(SettingsProfile::GetControls(c.engine));
    ASSERT_TRUE(c.At("HUD/Tutorial0/Box0")->ActiveInHierarchy());
    EXPECT_EQ(tip->text, FirstDrivingTip(InputDevice::Keyboard, scheme));
    c.in.SetPadAxis(PadAxis::RightY, 0.9f);
    c.engine.RunFrames(1);
    EXPECT_EQ(tip->text, FirstDrivingTip(InputDevice::Pad, scheme));
    c.in.SetFinger(0, {5, 5}, Touch::Phase::Began);
    c.engine.RunFrames(1);
    EXPECT_EQ(tip->text, FirstDrivingTip(InputDevice::Touch, scheme));
  }
  // The words themselves: each device's own controls, and the touch screen's under its scheme.
  EXPECT_NE(FirstDrivingTip(InputDevice::Keyboard, SteeringScheme::Tilt).find("(A / D)"), std::string::npos);
  // The comparisons above have FirstDrivingTip on both sides and would pass whatever it returned.
  // These look for the words themselves, as fragments, so the rest of a tip can be reworded.
  EXPECT_NE(FirstDrivingTip(InputDevice::Pad, SteeringScheme::Tilt).find("left stick"), std::string::npos);
  EXPECT_NE(FirstDrivingTip(InputDevice::Touch, SteeringScheme::Tilt).find("Tilt the phone"), std::string::npos);
  EXPECT_NE(FirstDrivingTip(InputDevice::Touch, SteeringScheme::Wheel).find("wheel"), std::string::npos);
  EXPECT_NE(FirstDrivingTip(InputDevice::Touch, SteeringScheme::Buttons).find("\u25C0 \u25B6"), std::string::npos);
}

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to 10
// and 10 to 20 fail the test 10 < 10.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
// Edges count as inside, so a rectangle lies inside itself and a part may touch the card's border.
bool Inside(const UiRect& a, const UiRect& b) {
  return a.min.x >= b.min.x && a.min.y >= b.min.y && a.max.x <= b.max.x && a.max.y <= b.max.y;
}
// Looks at the object's own components and not at its children. A handler that is disabled or
// refuses the pointer does not make the object a control.
bool IsControl(const GameObject& o) {
  for (auto& c : o.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && h->acceptsPointer()) return true;
  return false;
}

}  // namespace

TEST(SettingsCard, NoTwoPartsOrPressAreasOverlapAndItStaysOnScreenClearOfGifts) {
  const Vec2 screens[] = {{1280, 720}, {2340, 1080}, {2400, 1080}};
  for (Vec2 screen : screens) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    // The engine is put together by hand here because the render backend has to be given the
    // screen size. The store is declared first and so is destroyed last, and it is attached before
    // the scene loads.
    MemoryProfileStore store;
    Engine engine{ShippedAssets()};
    UseProfileStore(engine, store);
    EngineSystems systems(engine, std::make_unique<NullRenderBackend>(screen));
    store.SetInt("firstrun", 1);
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    engine.RunFrames(2);
    engine.Find("MenuCanvas/SettingsButton")->GetComponent<Button>()->Click();
    engine.RunFrames(2);
    UiSystem& ui = systems.ui;
    GameObject* card = engine.Find("MenuCanvas/SettingsDialog/Card");
    UiRect cardRect, gifts;
    ASSERT_TRUE(ui.RectOf(*card, cardRect));
    ASSERT_TRUE(ui.RectOf(*engine.Find("MenuCanvas/GiftDialogSlot/Gift/GiftButton"), gifts));
    EXPECT_TRUE(Inside(cardRect, UiRect{{0, 0}, screen})) << "on screen";
    EXPECT_FALSE(Overlap(cardRect, gifts)) << "clear of the Gifts button";

    std::vector<std::pair<GameObject*, UiRect>> parts, controls;
    for (auto& child : card->children()) {
      UiRect r;
      // Only the card's direct children are measured, and one without a rectangle is left out of
      // both lists.
      if (!ui.RectOf(*child, r)) continue;
      EXPECT_TRUE(Inside(r, cardRect)) << child->name << " lies on the card";
      parts.push_back({child.get(), r});
      if (IsControl(*child)) controls.push_back({child.get(), r});
    }
    // Guards the pair checks below, which would pass with nothing to compare if the controls were
    // not found.
    ASSERT_GE(controls.size(), 7u) << "close, two sliders, mute, controls, steering, done";
    // Starting j after i takes each pair once and skips comparing a part with itself: four parts
    // give six pairs.
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t j = i + 1; j < parts.size(); ++j) {
        const auto& [a, ra] = parts[i];
        const auto& [b, rb] = parts[j];
        if (Inside(ra, rb) || Inside(rb, ra)) continue;  // the close button sits in the header
        EXPECT_FALSE(Overlap(ra, rb)) << a->name << " and " << b->name;
      }
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j) {
        // A press area is asked for separately from the drawn rectangle. There is no allowance for
        // nesting here: one control's press area within another's is a failure, since a press
        // there would belong to both.
        UiRect ra, rb;
        ASSERT_TRUE(ui.PressAreaOf(*controls[i].first, ra));
        ASSERT_TRUE(ui.PressAreaOf(*controls[j].first, rb));
        EXPECT_FALSE(Overlap(ra, rb)) << "press areas of " << controls[i].first->name << " and " << controls[j].first->name;
      }
  }
}
