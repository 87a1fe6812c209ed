// Sliders, drop-downs, pointer events and animated UI alpha.
#include <algorithm>

#include "UiFixture.h"

namespace hw::test {
namespace {

TEST(SliderValue, ClampsAndSnapsWholeNumbers) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  } cases[] = {
      {0, 5, false, 7.6f, 5.f},    {0, 5, false, -1.f, 0.f},  {0, 5, false, 2.4f, 2.4f},
      {0, 5, true, 2.4f, 2.f},     {0, 5, true, 2.5f, 3.f},   {0, 5, true, 5.4f, 5.f},
      {5, 0, false, 7.f, 5.f},  // reversed bounds still clamp
  };
  for (auto& c : cases) {
    Slider s;
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    s.SetValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected) << c.set;
  }
}

// Listeners hear the value after snapping and clamping, and only if it differs from the stored
// one. 3.2 reports 3, 2.9 lands on 3 again and reports nothing, 7 is stored silently, and 12 is
// cut to 10 and reported.
TEST(SliderValue, NotifiesOnlyOnChange) {
  Slider s;
  s.maxValue = 10;
  s.wholeNumbers = true;
  std::vector<double> seen;
  s.onValueChanged.AddListener([&](const Arg& a) { seen.push_back(a.number); });
  s.SetValue(3.2f);
  s.SetValue(2.9f);  // snaps to the same 3
  s.SetValueWithoutNotify(7);
  s.SetValue(12);
  EXPECT_EQ(seen, (std::vector<double>{3, 10}));
}

// Over a width of 400 and a whole-number range of 0..4, each step takes 100 pixels, which gives
// the positions used below.
constexpr const char* kSlider =
    "{\"name\": \"S\", \"components\": [{\"type\": \"RectTransform\", \"sizeDelta\": [400, 40]},"
    " {\"type\": \"Slider\", \"minValue\": 0, \"maxValue\": 4, \"wholeNumbers\": true}]}";

// The value comes from the pointer's share of the width: (540 - 440) / 400 is a quarter, and a
// quarter of 4 is 1. Once pressed, the slider keeps following a pointer that leaves it, so x 1000
// gives the maximum even though y 300 is above its 40 pixel height.
TEST_F(UiFixture, SliderFollowsPressAndDragUnlessNotInteractable) {
  Load(CanvasJson(kSlider));
  auto* s = Obj("Canvas/S").GetComponent<Slider>();
  // The slider spans x 440..840 at 1280 x 720.
  engine.injectedInput()->SetPointer({540, 360}, true);  // a quarter: 1
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(s->value(), 1.f);
  engine.injectedInput()->SetPointer({1000, 300}, true);  // dragged past the end, off the slider
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(s->value(), 4.f);
  // Released before the slider is locked, so that the tap below is a new press and not the rest of
  // the drag.
  engine.injectedInput()->SetPointer({600, 360}, false);
  engine.RunFrames(1);
  s->interactable = false;
  // The left end would give 0 if the slider still listened, so an unchanged 4 shows that the press
  // was ignored.
  Tap({440, 360});
  EXPECT_FLOAT_EQ(s->value(), 4.f);
}

// Two bindings hang on the same change: one records the chosen index as a number, the other the
// control itself. The tests below read them from the recorder's numbers and controls.
constexpr const char* kDropdown =
    "{\"name\": \"D\", \"components\": [{\"type\": \"RectTransform\", \"sizeDelta\": [300, 50]},"
    " {\"type\": \"Dropdown\", \"options\": [\"Tilt\", \"Buttons\", \"Wheel\"], \"onValueChanged\": ["
    "{\"target\": \"Recorder\", \"component\": \"Recorder\", \"op\": \"Picked\"},"
    "{\"target\": \"Recorder\", \"component\": \"Recorder\", \"op\": \"PickedControl\"}]}]}";

TEST_F(UiFixture, DropdownChangeCallsItsBindingsWithIndexOrItself) {
  Load(CanvasJson(kDropdown));
  auto* d = Obj("Canvas/D").GetComponent<Dropdown>();
  // The drop-down spans y 335..385; its rows open below it, 50 pixels each.
  Tap({640, 360});
  ASSERT_TRUE(d->expanded());
  // Rows run downwards from y 335, 50 pixels each, so the third covers 185..235 and its middle is
  // 335 - 100 - 25 = 210. The index counts from zero, hence the value 2.
  Tap({640, 335 - 100 - 25});  // the third row
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(d->captionText(), "Wheel");
  EXPECT_EQ(recorder().numbers, (std::vector<double>{2}));
  ASSERT_EQ(recorder().controls.size(), 1u);
  EXPECT_EQ(recorder().controls[0], d);
  // Choosing the same option again changes nothing; a press elsewhere only closes the list.
  Tap({640, 360});
  Tap({640, 210});
  Tap({640, 360});
  Tap({100, 100});
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(recorder().numbers.size(), 1u);
}

TEST_F(UiFixture, SlidersAndDropDownsClickThroughTheCanvasHookLikeButtons) {
  // One click per press: the press on a slider (not the drag after it), opening a drop-down's list
  // and picking a row. A press that only closes the list is not a choice and stays silent.
  const std::string hooked = std::string("{\"name\": \"Canvas\", \"components\": [{\"type\": \"Canvas\", "
                             "\"onButtonClick\": [{\"target\": \"Recorder\", \"component\": \"Recorder\", "
                             "\"op\": \"Other\"}]}], \"children\": [") + kDropdown + "]}";
  Load("{\"name\": \"Recorder\", \"components\": [{\"type\": \"Recorder\"}]}," + hooked);
  // Asks for the recorder on every call instead of keeping a reference, because the second Load
  // below brings in a new scene with its own Recorder and a count that starts again.
  auto clicks = [&] { return std::count(recorder().calls.begin(), recorder().calls.end(), "Other"); };
  Tap({640, 360});  // opens
  EXPECT_EQ(clicks(), 1);
  Tap({640, 335 - 25});  // picks the first row below
  EXPECT_EQ(clicks(), 2);
  Tap({640, 360});
  Tap({100, 100});  // closes without a choice
  EXPECT_EQ(clicks(), 3);

  Load("{\"name\": \"Recorder\", \"components\": [{\"type\": \"Recorder\"}]},"
       "{\"name\": \"Canvas\", \"components\": [{\"type\": \"Canvas\", \"onButtonClick\": [{\"target\": "
       "\"Recorder\", \"component\": \"Recorder\", \"op\": \"Other\"}]}], \"children\": [" + std::string(kSlider) + "]}");
  // Press, drag and release each get their own frame. A click sent on every change of value would
  // be counted more than once here.
  engine.injectedInput()->SetPointer({540, 360}, true);
  engine.RunFrames(1);
  engine.injectedInput()->SetPointer({700, 360}, true);  // dragged
  engine.RunFrames(1);
  engine.injectedInput()->SetPointer({700, 360}, false);
  engine.RunFrames(1);
  EXPECT_EQ(clicks(), 1);
}

// Out of range indexes go to the nearest option: 9 becomes 2, the last of three, and -3 becomes 0.
// Both calls really change the value, so both are reported, with the clamped index and not the one
// passed in.
TEST_F(UiFixture, DropdownValueIsClampedToItsOptions) {
  Load(CanvasJson(kDropdown));
  auto* d = Obj("Canvas/D").GetComponent<Dropdown>();
  d->SetValue(9);
  EXPECT_EQ(d->value(), 2);
  d->SetValue(-3);
  EXPECT_EQ(d->value(), 0);
  EXPECT_EQ(recorder().numbers, (std::vector<double>{2, 0}));
}

// No binding hangs on the press, so the first frame records nothing. The drag binding then fires
// in both held frames, though the pointer moves only before the first of them, and the release
// adds the last entry. The image is fully transparent and still catches the pointer.
TEST_F(UiFixture, PointerEventsReportDownDragAndUp) {
  Load(CanvasJson(
      "{\"name\": \"Area\", \"components\": [{\"type\": \"RectTransform\", \"anchorMin\": [0, 0], \"anchorMax\": [1, 1],"
      " \"sizeDelta\": [0, 0]}, {\"type\": \"Image\", \"color\": [0, 0, 0, 0]}, {\"type\": \"PointerEvents\","
      " \"onDrag\": [{\"target\": \"Recorder\", \"component\": \"Recorder\", \"op\": \"Touched\"}],"
      " \"onPointerUp\": [{\"target\": \"Recorder\", \"component\": \"Recorder\", \"op\": \"Touched\"}]}]}"));
  auto* pe = Obj("Canvas/Area").GetComponent<PointerEvents>();
  engine.injectedInput()->SetPointer({100, 100}, true);
  engine.RunFrames(1);
  EXPECT_TRUE(pe->held());
  engine.injectedInput()->SetPointer({130, 100}, true);
  engine.RunFrames(2);
  EXPECT_EQ(pe->lastEvent().position, Vec2(130, 100));
  engine.injectedInput()->SetPointer({130, 100}, false);
  engine.RunFrames(1);
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"touch-held", "touch-held", "touch-up"}));
}

// Notes each Update among the recorder's calls, to show where in the frame the pointer arrived.
struct UpdateNoter : Component {
  // Points at the recorder's own list, so that pointer calls and updates end up in one sequence.
  // Update uses it unchecked, so it has to be set before the first frame runs.
  std::vector<std::string>* calls = nullptr;
  void Update() override { calls->push_back("Update"); }
};

// Press, drag and release all arrive in the frame's input phase, before that frame's Update.
TEST_F(UiFixture, EveryPointerEventArrivesBeforeTheFramesUpdate) {
  Load(CanvasJson(
      "{\"name\": \"Area\", \"components\": [{\"type\": \"RectTransform\", \"anchorMin\": [0, 0], \"anchorMax\": [1, 1],"
      " \"sizeDelta\": [0, 0]}, {\"type\": \"Image\", \"color\": [0, 0, 0, 0]}, {\"type\": \"PointerEvents\","
      " \"onPointerDown\": [{\"target\": \"Recorder\", \"component\": \"Recorder\", \"op\": \"Touched\"}],"
      " \"onDrag\": [{\"target\": \"Recorder\", \"component\": \"Recorder\", \"op\": \"Touched\"}],"
      " \"onPointerUp\": [{\"target\": \"Recorder\", \"component\": \"Recorder\", \"op\": \"Touched\"}]}]}"));
  engine.CreateObject("Noter")->AddComponent<UpdateNoter>()->calls = &recorder().calls;
  struct Step {
    Vec2 at;
    bool held;
    std::vector<std::string> frame;
  } steps[] = {
      {{100, 100}, true, {"touch-held", "Update"}},   // press
      {{130, 100}, true, {"touch-held", "Update"}},   // drag
      {{130, 100}, false, {"touch-up", "Update"}},    // release
  };
  for (const Step& step : steps) {
    // Cleared so that each step is compared with the calls of its own frame. The single touch-held
    // on the press also shows that the drag binding stays quiet in the frame where the press
    // begins.
    recorder().calls.clear();
    engine.injectedInput()->SetPointer(step.at, step.held);
    engine.RunFrames(1);
    EXPECT_EQ(recorder().calls, step.frame) << "pointer at " << step.at.x << " held " << step.held;
  }
}

// The buttons sit 400 to either side of the centre at x 640, so the fingers go to 1040 and 240.
// Presses are counted per finger: the one that ends frees its own button in that same frame.
TEST_F(UiFixture, TwoFingersHoldTwoControlsAtOnce) {
  Load(CanvasJson(ButtonJson("Gas", {400, 0}, {100, 100}, "Hit") + "," + ButtonJson("Left", {-400, 0}, {100, 100}, "Other")));
  auto& in = *engine.injectedInput();
  in.state.touches = {Touch{1, {1040, 360}, Touch::Phase::Began}, Touch{2, {240, 360}, Touch::Phase::Began}};
  engine.RunFrames(1);
  EXPECT_EQ(ui.PressesOver(Obj("Canvas/Gas")), 1);
  EXPECT_EQ(ui.PressesOver(Obj("Canvas/Left")), 1);
  in.state.touches = {Touch{1, {1040, 360}, Touch::Phase::Stationary}, Touch{2, {240, 360}, Touch::Phase::Ended}};
  engine.RunFrames(1);
  EXPECT_EQ(ui.PressesOver(Obj("Canvas/Left")), 0);
  in.state.touches.clear();
  in.SetPointer({1040, 360}, true);  // the mouse stands for a finger
  engine.RunFrames(1);
  EXPECT_EQ(ui.PressesOver(Obj("Canvas/Gas")), 1);
  // No frame runs between this and the check, so the count must drop as soon as the object is
  // inactive.
  Obj("Canvas/Gas").SetActive(false);
  EXPECT_EQ(ui.PressesOver(Obj("Canvas/Gas")), 0);
}

// The clip starts on loading without a call to play it, and its first keys already apply before
// any frame has run, which is why alpha is 0 at once.
TEST_F(UiFixture, AnimationFadesATextAndPopsItsScale) {
  Load(CanvasJson(
      "{\"name\": \"Bonus\", \"components\": [{\"type\": \"RectTransform\"}, {\"type\": \"Text\", \"text\": \"+100\"},"
      " {\"type\": \"Animation\", \"clips\": [{\"name\": \"pop\", \"tracks\": ["
      "{\"property\": \"alpha\", \"keys\": [[0, 0], [0.5, 1]]},"
      "{\"property\": \"scale\", \"keys\": [[0, 0.5, 0.5, 1], [1, 1.5, 1.5, 1]]}]}]}]}"));
  auto& o = Obj("Canvas/Bonus");
  auto* text = o.GetComponent<Text>();
  auto* anim = o.GetComponent<Animation>();
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_FLOAT_EQ(text->color.a, 0.f);
  // Tracks are interpolated linearly between keys. At 0.25 alpha is halfway to its key at 0.5,
  // giving 0.5, while scale is a quarter of the way from 0.5 to 1.5, giving 0.75.
  anim->Sample(0.25f);
  EXPECT_FLOAT_EQ(text->color.a, 0.5f);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.75f);
  // The longest track sets the length: scale ends at 1 second, so 1.1 is enough. Alpha has its
  // last key at 0.5 and must hold 1 from there on.
  engine.RunFor(1.1);  // runs out: the last keys stay
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(text->color.a, 1.f);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.5f);
  EXPECT_FALSE(anim->PlayClip("missing"));
}

}  // namespace
}  // namespace hw::test
