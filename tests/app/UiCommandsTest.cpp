// The script commands that press UI objects as a player would, read texts and take screenshots.
#include <gtest/gtest.h>

#include "app/AutomationDriver.h"
#include "app/ScriptRenderBackend.h"
#include "app/UiCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TempAssets.h"

using namespace hw;
using namespace hw::test;

namespace {

// Drives a small UI scene through script lines and checks the answer text together with what
// reached the game. Buttons and the drop-down in the JSON scene call Hit and Choose on this
// component, so its two numbers show whether a press really arrived. The fixture registers the
// types, writes the scene to a temporary assets folder, builds engine, renderer, UI system and
// driver, and then loads the scene. Each test sends lines with RunLine and compares the reply.
struct Counter : Component {
  int hits = 0;
  // Starts at -1 because 0 is a valid option index, so "nothing chosen" stays distinct from "first
  // option chosen".
  int choice = -1;
  void Hit() { ++hits; }
  void Choose(int i) { choice = i; }
  // The names given here are the ones the scene's "op" entries use; renaming one means changing
  // kScene too.
  static void Describe(TypeBuilder& t) { t.Op("Hit", &Counter::Hit).Op("Choose", &Counter::Choose); }
};

// Two buttons side by side; the right one lies under a panel. A drop-down and a disabled button
// below, and a dialog (hidden) with a button of its own that covers nothing.
constexpr const char* kScene = R"({"objects": [
  {"name": "Counter", "components": [{"type": "Counter"}]},
  {"name": "Ui", "components": [{"type": "Canvas"}], "children": [
    {"name": "Free", "components": [
      {"type": "RectTransform", "anchoredPosition": [-300, 200], "sizeDelta": [200, 80]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Counter", "component": "Counter", "op": "Hit"}]}],
     "children": [{"name": "Label", "components": [{"type": "Text", "text": "Go", "raycastTarget": false}]}]},
    {"name": "Covered", "components": [
      {"type": "RectTransform", "anchoredPosition": [300, 200], "sizeDelta": [200, 80]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Counter", "component": "Counter", "op": "Hit"}]}]},
    {"name": "Off", "components": [
      {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [200, 80]}, {"type": "Image"},
      {"type": "Button", "interactable": false}]},
    {"name": "Choice", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [300, 60]},
      {"type": "Dropdown", "options": ["a", "b", "c"],
       "onValueChanged": [{"target": "Counter", "component": "Counter", "op": "Choose"}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchoredPosition": [300, 200], "sizeDelta": [400, 200]}, {"type": "Image"}]},
    {"name": "Dialog", "active": false, "components": [{"type": "RectTransform"}, {"type": "ModalDialog"}], "children": [
      {"name": "Ok", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [200, 80]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Counter", "component": "Counter", "op": "Hit"}]}]}]}]}]})";

// Members are destroyed in reverse order of declaration: the driver, UI system and renderer, all
// built on the engine, go before it, and the temporary assets go last. Keep that order when adding
// a member.
struct UiCommandsTest : ::testing::Test {
  UiCommandsTest() {
    // Scene files name component types by these strings, so every type used in kScene has to be
    // registered before the scene is loaded.
    auto& r = TypeRegistry::Global();
    r.Register<Counter>("Counter");
    r.Register<Canvas>("Canvas");
    r.Register<RectTransform>("RectTransform");
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Dropdown>("Dropdown");
    r.Register<ModalDialog>("ModalDialog");
    assets.Write("scenes/Ui.json", kScene);
    engine = std::make_unique<Engine>(assets.Config());
    renderer = std::make_unique<Renderer>(*engine, std::make_unique<NullRenderBackend>());
    ui = std::make_unique<UiSystem>(*engine, *renderer);
    // Shared by the driver and the UI commands, so a command can advance the engine by whole
    // frames while it is being carried out. It captures the fixture, which outlives both.
    auto run = [this](int n) { engine->RunFrames(n); };
    driver = std::make_unique<AutomationDriver>(*engine, AutomationDriver::Frames{run, [this](double s) { engine->RunFor(s); }});
    AddUiCommands(*driver, *engine, *ui, *renderer, run);
    // A fatal ASSERT cannot be used in a constructor, because it returns from the function.
    EXPECT_TRUE(engine->LoadSceneNow("Ui"));
    // A borrowed pointer into the loaded scene; it is good only while that scene stays loaded.
    counter = engine->Find("Counter")->GetComponent<Counter>();
  }
  TempAssets assets;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UiSystem> ui;
  std::unique_ptr<AutomationDriver> driver;
  Counter* counter = nullptr;
};

}  // namespace

TEST_F(UiCommandsTest, TapPressesThroughThePointerOnce) {
  EXPECT_EQ(driver->RunLine("tap Ui/Free"), "ok");
  // Exactly 1: pressing and releasing together make one click, not two.
  EXPECT_EQ(counter->hits, 1);
  EXPECT_FALSE(engine->input().GetMouseButton(0));  // released again
}

TEST_F(UiCommandsTest, TapRefusesWhatAPlayerCouldNotPress) {
  struct Case {
    const char* line;
    const char* answer;
  } cases[] = {
      {"tap Ui/Nowhere", "error: no object at 'Ui/Nowhere'"},
      {"tap Ui/Hidden", "error: 'Ui/Hidden' is not active"},
      {"tap Ui/Free/Label", "error: 'Ui/Free/Label' has no Button or Dropdown"},
      {"tap Ui/Off", "error: 'Ui/Off' is not interactable"},
      {"tap Ui/Covered", "error: 'Ui/Covered' is covered by 'Ui/Panel'"},
      {"tap", "error: usage: tap PATH"},
  };
  // Label sits inside the button Free but is refused, so a tap does not climb to a parent. Covered
  // shares its centre with Panel, which is 400x200 against 200x80 and comes later among the
  // siblings, so no part of the button is left free.
  for (auto& c : cases) EXPECT_EQ(driver->RunLine(c.line), c.answer) << c.line;
  // Covered is wired to Hit, so a press slipping through the panel would show up here.
  EXPECT_EQ(counter->hits, 0);
}

TEST_F(UiCommandsTest, TapUnderADialogReachesOnlyTheDialog) {
  // The scene starts with the dialog inactive. Free does not lie under its Ok button, so the
  // refusal below comes from the dialog being modal, not from overlap.
  engine->Find("Ui/Dialog")->SetActive(true);
  EXPECT_EQ(driver->RunLine("tap Ui/Free"), "error: 'Ui/Free' is outside the dialog 'Ui/Dialog'");
  EXPECT_EQ(counter->hits, 0);
  EXPECT_EQ(driver->RunLine("tap Ui/Dialog/Ok"), "ok");
  EXPECT_EQ(counter->hits, 1);
}

TEST_F(UiCommandsTest, DropdownOpensAndPicksTheOption) {
  // Indexes start at 0, so 2 picks the third option, "c", and the answer repeats its text.
  EXPECT_EQ(driver->RunLine("dropdown Ui/Choice 2"), "ok c");
  EXPECT_EQ(counter->choice, 2);
  EXPECT_FALSE(engine->Find("Ui/Choice")->GetComponent<Dropdown>()->expanded());
  // Three options allow 0 to 2, so 3 is the first index past the end.
  EXPECT_EQ(driver->RunLine("dropdown Ui/Choice 3"), "error: 'Ui/Choice' has 3 options");
  EXPECT_EQ(driver->RunLine("dropdown Ui/Free 0"), "error: 'Ui/Free' is not a drop-down");
  EXPECT_EQ(driver->RunLine("dropdown Ui/Choice x"), "error: usage: dropdown PATH INDEX");
}

TEST_F(UiCommandsTest, TextReadsTheObjectOrTheFirstTextBelow) {
  // Free has no Text of its own; "Go" comes from its child Label. Covered has neither a Text nor
  // children, hence the error below.
  EXPECT_EQ(driver->RunLine("text Ui/Free"), "ok Go");
  EXPECT_EQ(driver->RunLine("text Ui/Covered"), "error: 'Ui/Covered' has no Text");
}

TEST_F(UiCommandsTest, ScreenshotWithoutPixelsIsAnError) {
  // The fixture renders with NullRenderBackend, so there is no picture to save and the command has
  // to answer with an error instead of "ok".
  EXPECT_EQ(driver->RunLine("screenshot /tmp/never-written.png"),
            "error: no screenshot: the null backend draws no pixels");
}
