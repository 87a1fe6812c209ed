// The keyboard and pad focus: where the arrows, the d-pad and the stick move it, what Enter and A
// press, how sliders and drop-downs change, and how dialogs keep it and give it back.
#include <string>

#include "UiFixture.h"

namespace hw::test {
namespace {

// An object with a full-screen shade and the dialog marker, holding `children`.
std::string DialogJson(const std::string& name, const std::string& children, bool active = true) {
  return "{\"name\": \"" + name + "\", \"active\": " + (active ? "true" : "false") +
         ", \"components\": [{\"type\": \"RectTransform\", \"anchorMin\": [0, 0], \"anchorMax\": [1, 1],"
         " \"sizeDelta\": [0, 0]}, {\"type\": \"Image\", \"color\": [0, 0, 0, 0.5]}, {\"type\": \"ModalDialog\"}],"
         " \"children\": [" + children + "]}";
}

class Focus : public UiFixture {
 protected:
  // A key tapped: down for one frame, up the next.
  void Press(Key k) {
    engine.injectedInput()->SetKey(k, true);
    engine.RunFrames(1);
    engine.injectedInput()->SetKey(k, false);
    engine.RunFrames(1);
  }
  void Press(PadButton b) {
    engine.injectedInput()->SetPadButton(b, true);
    engine.RunFrames(1);
    engine.injectedInput()->SetPadButton(b, false);
    engine.RunFrames(1);
  }
  std::string Focused() {
    GameObject* o = ui.focused();
    return o ? o->Path() : "none";
  }
};

//  A(-300,100)   B(0,100)    C(300,100)
//  D(-300,-100)  E(0,-100)
//                               F(350,-250)
const std::string kGrid =
    ButtonJson("A", {-300, 100}, {200, 80}, "Hit") + "," + ButtonJson("B", {0, 100}, {200, 80}, "Hit") + "," +
    ButtonJson("C", {300, 100}, {200, 80}, "Hit") + "," + ButtonJson("D", {-300, -100}, {200, 80}, "Hit") + "," +
    ButtonJson("E", {0, -100}, {200, 80}, "Hit") + "," + ButtonJson("F", {350, -250}, {200, 80}, "Other");

TEST_F(Focus, ArrowsMoveToTheNearestControlInThatDirection) {
  Load(CanvasJson(kGrid));
  EXPECT_FALSE(ui.focusRingShown());
  // The first arrow only shows the ring, on the first control.
  Press(Key::Down);
  EXPECT_TRUE(ui.focusRingShown());
  EXPECT_EQ(Focused(), "Canvas/A");
  struct Step {
    Key key;
    const char* then;
  } steps[] = {
      {Key::Right, "Canvas/B"}, {Key::Right, "Canvas/C"},
      // F, level with C's column, is nearer than E, which lies off to the side.
      {Key::Down, "Canvas/F"},  {Key::Left, "Canvas/E"},  {Key::Left, "Canvas/D"},
      {Key::Up, "Canvas/A"},
      {Key::Up, "Canvas/A"},  // nothing above: it stays
      {Key::Left, "Canvas/A"},
  };
  for (const Step& s : steps) {
    Press(s.key);
    EXPECT_EQ(Focused(), s.then) << KeyName(s.key);
  }
  EXPECT_TRUE(recorder().calls.empty());  // moving presses nothing
}

TEST_F(Focus, PadMovesByDpadAndOncePerStickPushAndEnterOrAPresses) {
  Load(CanvasJson(kGrid));
  Press(PadButton::DpadRight);  // shows the ring
  Press(PadButton::DpadRight);
  EXPECT_EQ(Focused(), "Canvas/B");
  // Held far to the right for several frames: one step. Back through the middle and out again: one more.
  InjectedInput& in = *engine.injectedInput();
  in.SetPadAxis(PadAxis::LeftX, 0.9f);
  engine.RunFrames(5);
  EXPECT_EQ(Focused(), "Canvas/C");
  in.SetPadAxis(PadAxis::LeftX, 0.4f);  // not back near the middle yet
  engine.RunFrames(1);
  in.SetPadAxis(PadAxis::LeftX, 0.9f);
  engine.RunFrames(1);
  EXPECT_EQ(Focused(), "Canvas/C");
  in.SetPadAxis(PadAxis::LeftX, 0.f);
  in.SetPadAxis(PadAxis::LeftY, -0.8f);  // down (up is positive)
  engine.RunFrames(3);
  EXPECT_EQ(Focused(), "Canvas/F");
  in.SetPadAxis(PadAxis::LeftY, 0.f);
  engine.RunFrames(1);

  Press(PadButton::A);
  Press(Key::Left);
  Press(Key::Return);
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Other", "Hit"}));
}

TEST_F(Focus, LeftAndRightChangeASliderOrDropDownAndUpAndDownMoveOn) {
  Load(CanvasJson(
      "{\"name\": \"Volume\", \"components\": [{\"type\": \"RectTransform\", \"anchoredPosition\": [0, 100],"
      " \"sizeDelta\": [400, 40]}, {\"type\": \"Slider\", \"minValue\": 0, \"maxValue\": 1, \"value\": 0.5}]},"
      "{\"name\": \"Steps\", \"components\": [{\"type\": \"RectTransform\", \"anchoredPosition\": [0, 0],"
      " \"sizeDelta\": [400, 40]}, {\"type\": \"Slider\", \"minValue\": 0, \"maxValue\": 4, \"wholeNumbers\": true,"
      " \"value\": 4}]},"
      "{\"name\": \"Pick\", \"components\": [{\"type\": \"RectTransform\", \"anchoredPosition\": [0, -100],"
      " \"sizeDelta\": [300, 50]}, {\"type\": \"Dropdown\", \"options\": [\"Tilt\", \"Buttons\", \"Wheel\"]}]}"));
  auto* volume = Obj("Canvas/Volume").GetComponent<Slider>();
  auto* steps = Obj("Canvas/Steps").GetComponent<Slider>();
  auto* pick = Obj("Canvas/Pick").GetComponent<Dropdown>();
  Press(Key::Right);  // shows the ring on the first slider, changes nothing
  EXPECT_FLOAT_EQ(volume->value(), 0.5f);
  Press(Key::Right);
  EXPECT_FLOAT_EQ(volume->value(), 0.6f);  // a tenth of the range
  Press(Key::Down);
  Press(Key::Right);  // at its maximum already
  Press(Key::Left);
  EXPECT_FLOAT_EQ(steps->value(), 3.f);  // whole numbers step by one
  Press(PadButton::DpadDown);
  Press(PadButton::DpadRight);
  Press(PadButton::DpadRight);
  Press(PadButton::DpadRight);  // past the last option: stays there
  EXPECT_EQ(pick->value(), 2);
  Press(Key::Left);
  EXPECT_EQ(pick->value(), 1);
  EXPECT_FLOAT_EQ(volume->value(), 0.6f);
  EXPECT_EQ(Focused(), "Canvas/Pick");
}

TEST_F(Focus, ACanvasTheKeysDriveHasNoFocusButItsDialogsDo) {
  Load("{\"name\": \"Recorder\", \"components\": [{\"type\": \"Recorder\"}]},"
       "{\"name\": \"Hud\", \"components\": [{\"type\": \"Canvas\", \"keyNavigation\": false}], \"children\": [" +
       ButtonJson("Pause", {500, 300}, {150, 60}, "Other") + "," +
       DialogJson("Paused", ButtonJson("Resume", {0, 0}, {300, 60}, "Hit"), false) + "]}");
  Press(Key::Up);
  Press(Key::Return);
  EXPECT_EQ(Focused(), "none");
  EXPECT_TRUE(recorder().calls.empty());
  Obj("Hud/Paused").SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(Focused(), "Hud/Paused/Resume");
  Press(Key::Return);
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Hit"}));
}

// A dialog with a button of another canvas drawn over it (a gifts button over the settings): the
// keys keep to the dialog's own controls, a tap on that button does nothing, and it is dimmed.
TEST_F(Focus, OnlyTheTopmostDialogsControlsTakeTheFocusOrATap) {
  Load("{\"name\": \"Recorder\", \"components\": [{\"type\": \"Recorder\"}]},"
       "{\"name\": \"Menu\", \"components\": [{\"type\": \"Canvas\"}], \"children\": [" +
       ButtonJson("Play", {0, 0}, {300, 80}, "Other") + "," +
       DialogJson("Settings", ButtonJson("Close", {0, 200}, {200, 60}, "Hit") + "," +
                                  ButtonJson("Done", {0, -200}, {200, 60}, "Hit")) +
       "," +
       "{\"name\": \"Gifts\", \"components\": [{\"type\": \"Canvas\", \"sortingOrder\": 20},"
       " {\"type\": \"RectTransform\", \"anchorMin\": [0, 0], \"anchorMax\": [1, 1], \"sizeDelta\": [0, 0]}],"
       " \"children\": [" + ButtonJson("Open", {500, 0}, {200, 70}, "Other") + "]}]}");
  engine.RunFrames(1);
  EXPECT_EQ(Focused(), "Menu/Settings/Close");
  for (Key k : {Key::Right, Key::Right, Key::Down, Key::Right, Key::Right, Key::Up, Key::Left, Key::Down}) {
    Press(k);
    EXPECT_EQ(Focused().rfind("Menu/Settings/", 0), 0u) << Focused();
  }
  UiRect gifts;
  ASSERT_TRUE(ui.RectOf(Obj("Menu/Gifts/Open"), gifts));
  EXPECT_EQ(ui.Raycast(gifts.center()), &Obj("Menu/Gifts/Open"));  // drawn on top...
  Tap(gifts.center());
  EXPECT_TRUE(recorder().calls.empty());  // ...but out of reach
  EXPECT_EQ(Focused().rfind("Menu/Settings/", 0), 0u) << Focused();
  EXPECT_EQ(ui.TopDialog(), Obj("Menu/Settings").GetComponent<ModalDialog>());

  // Its picture is darker than the same button's once the dialog has gone.
  auto colourAt = [&](Vec2 p) {
    std::vector<OverlayQuad> quads;
    ui.DrawOverlay(quads, ui.screenSize(), false);
    Vec4 last(0.f);
    for (const OverlayQuad& q : quads)
      if (q.min.x <= p.x && p.x <= q.max.x && q.min.y <= p.y && p.y <= q.max.y) last = q.color;
    return last;
  };
  const Vec4 dimmed = colourAt(gifts.center());
  Obj("Menu/Settings").SetActive(false);
  engine.RunFrames(1);
  const Vec4 normal = colourAt(gifts.center());
  EXPECT_LT(dimmed.r, normal.r * 0.6f);
  Tap(gifts.center());
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Other"}));
}

// The focus goes into each dialog as it opens and comes back to where it was as each closes.
TEST_F(Focus, StackedDialogsGiveTheFocusBackInTurn) {
  Load(CanvasJson(ButtonJson("Play", {0, 100}, {300, 80}, "Other") + "," +
                  ButtonJson("Options", {0, -100}, {300, 80}, "Other") + "," +
                  DialogJson("Settings", ButtonJson("Sound", {0, 100}, {200, 60}, "Hit") + "," +
                                             ButtonJson("Steering", {0, -100}, {200, 60}, "Hit"), false) +
                  "," + DialogJson("Gift", ButtonJson("Take", {0, 0}, {200, 60}, "Hit"), false)));
  Press(Key::Down);
  Press(Key::Down);
  ASSERT_EQ(Focused(), "Canvas/Options");
  struct Step {
    const char* dialog;
    bool open;
    const char* moveDown;  // where the focus is after it, and after one more Down
    const char* then;
  } steps[] = {
      {"Canvas/Settings", true, "Canvas/Settings/Sound", "Canvas/Settings/Steering"},
      {"Canvas/Gift", true, "Canvas/Gift/Take", "Canvas/Gift/Take"},
      {"Canvas/Gift", false, "Canvas/Settings/Steering", "Canvas/Settings/Steering"},
      {"Canvas/Settings", false, "Canvas/Options", "Canvas/Options"},
  };
  for (const Step& s : steps) {
    Obj(s.dialog).SetActive(s.open);
    engine.RunFrames(1);
    EXPECT_EQ(Focused(), s.moveDown) << s.dialog << (s.open ? " opened" : " closed");
    Press(Key::Down);
    EXPECT_EQ(Focused(), s.then) << s.dialog << (s.open ? " opened" : " closed");
  }
}

TEST_F(Focus, ATapMovesTheFocusAndHidesTheRing) {
  Load(CanvasJson(kGrid));
  Press(Key::Down);
  ASSERT_TRUE(ui.focusRingShown());
  UiRect e;
  ASSERT_TRUE(ui.RectOf(Obj("Canvas/E"), e));
  Tap(e.center());
  EXPECT_FALSE(ui.focusRingShown());
  EXPECT_EQ(Focused(), "Canvas/E");
  Press(Key::Up);  // shows the ring where the tap left it
  EXPECT_EQ(Focused(), "Canvas/E");
  Press(Key::Up);
  EXPECT_EQ(Focused(), "Canvas/B");
}

}  // namespace
}  // namespace hw::test
