// Which element takes a press: the topmost active one that catches the pointer.
#include "UiFixture.h"

namespace hw::test {
namespace {

const Vec2 kCentre(640, 360);

TEST_F(UiFixture, TopmostButtonTakesTheClickAndTheOneBelowDoesNot) {
  // Later siblings draw on top.
  Load(CanvasJson(ButtonJson("Below", {0, 0}, {200, 100}, "Other") + "," + ButtonJson("Above", {50, 0}, {200, 100}, "Hit")));
  Tap(kCentre);
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Hit"}));
  // Where only the lower one is, it takes the press.
  Tap(kCentre + Vec2(-80, 0));
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Hit", "Other"}));
  // Outside both: nothing, and the UI lets the press through to the world.
  EXPECT_FALSE(ui.OnPointerDown(Vec2(10, 10)));
}

TEST_F(UiFixture, InactiveButtonNeitherTakesNorCoversTheClick) {
  Load(CanvasJson(ButtonJson("Below", {0, 0}, {200, 100}, "Other") + "," +
                  ButtonJson("Hidden", {0, 0}, {200, 100}, "Hit", /*active=*/false)));
  Tap(kCentre);
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Other"}));
  EXPECT_EQ(ui.Raycast(kCentre), &Obj("Canvas/Below"));
}

TEST_F(UiFixture, CoveringImageSwallowsThePressUnlessItIgnoresThePointer) {
  Load(CanvasJson(ButtonJson("Button", {0, 0}, {200, 100}, "Hit") +
                  ", {\"name\": \"Cover\", \"components\": [{\"type\": \"RectTransform\", \"sizeDelta\": [400, 400]},"
                  " {\"type\": \"Image\", \"color\": [0, 0, 0, 0.5]}]}"));
  EXPECT_TRUE(ui.OnPointerDown(kCentre));  // taken by the cover: the world does not get it either
  EXPECT_TRUE(recorder().calls.empty());
  Obj("Canvas/Cover").GetComponent<Image>()->raycastTarget = false;
  Tap(kCentre);
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Hit"}));
}

TEST_F(UiFixture, DisabledImageAndNonInteractableButton) {
  Load(CanvasJson(ButtonJson("Below", {0, 0}, {200, 100}, "Other") + "," +
                  ButtonJson("Locked", {0, 0}, {200, 100}, "Hit", true, /*interactable=*/false)));
  // A locked button swallows the press and does nothing.
  EXPECT_TRUE(ui.OnPointerDown(kCentre));
  EXPECT_TRUE(recorder().calls.empty());
  // With its image disabled it no longer catches the pointer.
  Obj("Canvas/Locked").GetComponent<Image>()->SetEnabled(false);
  Tap(kCentre);
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Other"}));
}

TEST_F(UiFixture, PressOnAChildTextReachesTheButtonAbove) {
  Load(CanvasJson(
      "{\"name\": \"Play\", \"components\": [{\"type\": \"RectTransform\", \"sizeDelta\": [200, 80]},"
      " {\"type\": \"Image\"}, {\"type\": \"Button\", \"onClick\": [{\"target\": \"Recorder\", \"component\": \"Recorder\","
      " \"op\": \"Hit\"}]}], \"children\": [{\"name\": \"Label\", \"components\": [{\"type\": \"RectTransform\","
      " \"anchorMin\": [0, 0], \"anchorMax\": [1, 1], \"sizeDelta\": [0, 0]}, {\"type\": \"Text\", \"text\": \"Play\"}]}]}"));
  EXPECT_EQ(ui.Raycast(kCentre), &Obj("Canvas/Play/Label"));
  Tap(kCentre);
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Hit"}));
  // The button's label is found on it or below it.
  EXPECT_EQ(Obj("Canvas/Play").GetComponentInChildren<Text>()->text, "Play");
}

TEST_F(UiFixture, HigherSortingOrderCanvasIsOnTop) {
  Load(CanvasJson(ButtonJson("Low", {0, 0}, {200, 100}, "Other")) +
       ", {\"name\": \"Dialog\", \"components\": [{\"type\": \"Canvas\", \"sortingOrder\": 5}], \"children\": [" +
       ButtonJson("High", {0, 0}, {200, 100}, "Hit") + "]}");
  Tap(kCentre);
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Hit"}));
}

TEST_F(UiFixture, ButtonLooksPressedWhileHeld) {
  Load(CanvasJson(ButtonJson("B", {0, 0}, {200, 100}, "Hit")));
  auto* b = Obj("Canvas/B").GetComponent<Button>();
  engine.injectedInput()->SetPointer(kCentre, true);
  engine.RunFrames(2);
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(b->stateTint(), b->pressedColor);
  engine.injectedInput()->SetPointer(kCentre, false);
  engine.RunFrames(1);
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(recorder().calls.size(), 1u);  // one click per press, however long it is held
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

TEST_F(UiFixture, TheCanvasHearsOfEveryButtonClickBeforeTheButtonsOwnBindings) {
  // The canvas's hook (where scenes hang their click sound) fires for any button below it, nested
  // or not, by pointer or by Click(); never for a button that is not interactable.
  Load("{\"name\": \"Recorder\", \"components\": [{\"type\": \"Recorder\"}]},"
       "{\"name\": \"Canvas\", \"components\": [{\"type\": \"Canvas\", \"onButtonClick\": "
       "[{\"target\": \"Recorder\", \"component\": \"Recorder\", \"op\": \"Other\"}]}], \"children\": [" +
       ButtonJson("Button", {0, 0}, {200, 100}, "Hit") + "," +
       ButtonJson("Off", {400, 0}, {200, 100}, "Hit", true, /*interactable=*/false) + "," +
       "{\"name\": \"Panel\", \"components\": [{\"type\": \"RectTransform\"}], \"children\": [" +
       ButtonJson("Nested", {-400, 0}, {200, 100}, "Hit") + "]}]}");
  Tap(kCentre);
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Other", "Hit"}));
  Tap(kCentre + Vec2(400, 0));
  EXPECT_EQ(recorder().calls.size(), 2u) << "a button that is not interactable clicks nothing";
  Obj("Canvas/Panel/Nested").GetComponent<Button>()->Click();
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Other", "Hit", "Other", "Hit"}));
}

TEST_F(UiFixture, ANestedCanvasWithoutAHookPassesClicksUpAndOneWithAHookKeepsThem) {
  auto canvas = [](const std::string& name, const std::string& hookOp, const std::string& kids) {
    std::string hook = hookOp.empty() ? "" : ", \"onButtonClick\": [{\"target\": \"Recorder\", \"component\": \"Recorder\", \"op\": \"" + hookOp + "\"}]";
    return "{\"name\": \"" + name + "\", \"components\": [{\"type\": \"Canvas\"" + hook + "}], \"children\": [" + kids + "]}";
  };
  Load("{\"name\": \"Recorder\", \"components\": [{\"type\": \"Recorder\"}]}," +
       canvas("Outer", "Other", canvas("Plain", "", ButtonJson("A", {0, 0}, {10, 10}, "Hit")) + "," +
                                    canvas("Own", "Hit", ButtonJson("B", {0, 0}, {10, 10}, "Hit"))) + "," +
       canvas("Bare", "", ButtonJson("C", {0, 0}, {10, 10}, "Hit")));
  Obj("Outer/Plain/A").GetComponent<Button>()->Click();
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Other", "Hit"}));
  recorder().calls.clear();
  Obj("Bare/C").GetComponent<Button>()->Click();
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Hit"})) << "no hook anywhere above: just the click";
  recorder().calls.clear();
  Obj("Outer/Own/B").GetComponent<Button>()->Click();
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Hit", "Hit"})) << "its own hook, then the click; the outer hook stays silent";
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

// A press and its release that reach the input between two frames still press the button, once.
TEST_F(UiFixture, AClickWithinOneFrameStillPressesTheButtonOnce) {
  Load(CanvasJson(ButtonJson("Button", {0, 0}, {200, 100}, "Hit")));
  engine.RunFrames(1);
  InputSnapshot& next = engine.injectedInput()->state;
  next.pointerPosition = Vec2(640, 360);
  next.pointerHeld = false;
  next.pointerPressed = next.pointerReleased = true;
  engine.RunFrames(1);
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Hit"}));
  engine.RunFrames(3);
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Hit"})) << "the edges last one frame";
}

}  // namespace
}  // namespace hw::test
