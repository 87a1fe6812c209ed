// Every kind of call the engine makes into game code goes through one gate: what it throws is
// logged, naming the call and the object, and the frame goes on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "app/EngineSystems.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hw {
namespace {

// Throws from whichever of its calls a case picks.
class Faulty : public Component, public PointerHandler {
 public:
  // Holds the name of the call that should throw, as spelled in the Throw calls below and in the
  // log, not as the C++ method: "OnPointerDown" selects OnUiPointerDown. Fail and Waits throw
  // whatever it holds.
  std::string throwsIn;
  void Update() override { Throw("Update"); }
  void OnTriggerEnter(Collider&) override { Throw("OnTriggerEnter"); }
  void OnMouseDown() override { Throw("OnMouseDown"); }
  void OnUiPointerDown(const PointerEventData&) override { Throw("OnPointerDown"); }
  void OnUiDrag(const PointerEventData&) override { Throw("OnDrag"); }
  void OnUiPointerUp(const PointerEventData&) override { Throw("OnPointerUp"); }
  void Fail() { throw std::runtime_error("operation failed"); }
  // The throw comes after the wait, so it happens when the engine resumes the routine in a later
  // frame, not in the routine's first step.
  Routine Waits() {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
  }
  // Registering Fail by name is what lets the message and event binding cases reach it.
  static void Describe(TypeBuilder& t) { t.Op("Fail", &Faulty::Fail); }

 private:
  void Throw(const char* call) {
    if (throwsIn == call) throw std::runtime_error(std::string(call) + " failed");
  }
};

// Counts the frames that ran to their end.
class FrameEnd : public Component {
 public:
  // LateUpdate comes after Update within a frame, so an exception that cut the frame short in
  // Update would leave this count behind.
  int frames = 0;
  void LateUpdate() override { ++frames; }
};

// One complete game per case. The member order matters: `systems` and `end` are both initialised
// from `engine`, so it has to be declared first.
struct Game {
  Game() { TypeRegistry::Global().Register<Faulty>("Faulty"); }
  Engine engine;
  EngineSystems systems{engine};
  FrameEnd* end = engine.CreateObject("End")->AddComponent<FrameEnd>();

  Faulty* Make(const std::string& name, const std::string& throwsIn) {
    GameObject* o = engine.CreateObject(name);
    auto* f = o->AddComponent<Faulty>();
    f->throwsIn = throwsIn;
    return f;
  }
  // A full-screen UI element whose object also carries `component`'s handler.
  GameObject* Panel(const std::string& name) {
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* o = engine.CreateObject(name, canvas);
    auto* rt = o->AddComponent<RectTransform>();
    // Anchors from 0 to 1 with no extra size stretch the element over the whole canvas, so the
    // fixed pointer position in Press lands on it. The Image gives the pointer a graphic to hit.
    rt->anchorMin = Vec2(0.f);
    rt->anchorMax = Vec2(1.f);
    rt->sizeDelta = Vec2(0.f);
    o->AddComponent<Image>();
    return o;
  }
  // Sets the pointer state and runs one frame, so a press followed by a release takes two calls
  // and two frames.
  void Press(bool held) {
    engine.injectedInput()->SetPointer({640, 360}, held);
    engine.RunFrames(1);
  }
};

// `kind` becomes the test's name, so it has to be unique. `run` both builds the objects and sets
// off the throw, and `logged` need only be part of what is logged.
struct GateCase {
  const char* kind;
  std::function<void(Game&)> run;
  const char* logged;
};

class CallGate : public ::testing::TestWithParam<GateCase> {};

// The count is taken after the case has run, since the cases use different numbers of frames. Two
// more frames must then both reach LateUpdate, which shows that the engine keeps going after the
// throw and not just that the throw was caught.
TEST_P(CallGate, AThrowIsLoggedAndTheFrameGoesOn) {
  const GateCase& c = GetParam();
  Game g;
  g.engine.RunFrames(1);
  LogCapture log(false);
  Debug::SetStderr(false);
  EXPECT_NO_THROW(c.run(g)) << c.kind;
  int before = g.end->frames;
  EXPECT_NO_THROW(g.engine.RunFrames(2)) << c.kind;
  Debug::SetStderr(true);
  std::string lines;
  // Collected only for the failure message, so that a wrong wording can be seen beside the wanted
  // one.
  for (const std::string& l : log.lines()) lines += "\n  " + l;
  EXPECT_TRUE(log.Contains(c.logged)) << c.kind << ": wanted \"" << c.logged << "\" in the log:" << lines;
  EXPECT_EQ(g.end->frames, before + 2) << c.kind << ": the frames after the throw ran to their end";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfCall, CallGate,
    ::testing::Values(
        GateCase{"hook", [](Game& g) { g.Make("Hooked", "Update"); g.engine.RunFrames(1); },
                 "Faulty.Update on 'Hooked' threw: Update failed"},
        GateCase{"routine",
                 [](Game& g) {
                   Faulty* f = g.Make("Routined", "");
                   f->StartCoroutine(f->Waits());
                   // The routine waits for the next frame before it throws, so enough frames must
                   // run for it to be resumed.
                   g.engine.RunFrames(2);
                 },
                 "Faulty.routine on 'Routined' threw: routine failed"},
        GateCase{"message",
                 [](Game& g) {
                   g.Make("Host", "");
                   g.engine.SendMessage("Host", "Fail");
                   g.engine.RunFrames(1);
                 },
                 "Faulty.Fail on 'Host' threw: operation failed"},
        GateCase{"event binding",
                 [](Game& g) {
                   Faulty* f = g.Make("Target", "");
                   auto* button = g.Panel("Button")->AddComponent<Button>();
                   button->onClick.bindings.push_back(
                       {Ref<GameObject>(f->gameObject()), f->type(), f->type()->FindOp("Fail"), false, {}});
                   // Click invokes the binding directly, outside any frame. The exception must be
                   // stopped at the binding itself, or it would come out of this call into the
                   // test.
                   button->Click();
                 },
                 "Faulty.Fail on 'Target' threw: operation failed"},
        GateCase{"event listener",
                 [](Game& g) {
                   auto* button = g.Panel("Button")->AddComponent<Button>();
                   // A listener is a bare function with no component or object behind it, so its
                   // log line can name neither.
                   button->onClick.AddListener([](const Arg&) { throw std::runtime_error("listener failed"); });
                   g.Press(true);
                   g.Press(false);
                 },
                 "event listener threw: listener failed"},
        GateCase{"physics callback",
                 [](Game& g) {
                   // Both objects stay at the default position, so their boxes overlap from the
                   // start. Gravity is off to keep the car from falling out of the zone before the
                   // overlap is reported.
                   GameObject* zone = g.engine.CreateObject("Zone");
                   auto* box = zone->AddComponent<BoxCollider>();
                   box->isTrigger = true;
                   // The box was added as a solid one and made a trigger afterwards, so its shape
                   // is refreshed to take up the change.
                   box->RefreshShape();
                   Faulty* f = g.Make("Car", "OnTriggerEnter");
                   f->gameObject()->AddComponent<BoxCollider>();
                   f->gameObject()->AddComponent<Rigidbody>()->useGravity = false;
                   g.engine.RunFrames(3);
                 },
                 "Faulty.OnTriggerEnter on 'Car' threw: OnTriggerEnter failed"},
        GateCase{"tap on the world",
                 [](Game& g) {
                   // A tap on the world needs a camera to cast from and a collider to hit: the
                   // camera stands 10 units back on z, and the barrel stays at the origin.
                   GameObject* cam = g.engine.CreateObject("MainCamera");
                   cam->tag = "MainCamera";
                   cam->transform().SetPosition({0, 0, -10});
                   cam->AddComponent<Camera>();
                   Faulty* f = g.Make("Barrel", "OnMouseDown");
                   f->gameObject()->AddComponent<BoxCollider>();
                   g.Press(true);
                   g.Press(false);
                 },
                 "Faulty.OnMouseDown on 'Barrel' threw: OnMouseDown failed"},
        GateCase{"UI press", [](Game& g) { g.Panel("Pad")->AddComponent<Faulty>()->throwsIn = "OnPointerDown"; g.Press(true); g.Press(false); },
                 "Faulty.OnPointerDown on 'Canvas/Pad' threw: OnPointerDown failed"},
        GateCase{"UI drag",
                 [](Game& g) {
                   g.Panel("Pad")->AddComponent<Faulty>()->throwsIn = "OnDrag";
                   // The first held frame is the press and the second is the drag. The drag call
                   // comes even though the pointer has not moved between them.
                   g.Press(true);
                   g.Press(true);
                   g.Press(false);
                 },
                 "Faulty.OnDrag on 'Canvas/Pad' threw: OnDrag failed"},
        GateCase{"UI release", [](Game& g) { g.Panel("Pad")->AddComponent<Faulty>()->throwsIn = "OnPointerUp"; g.Press(true); g.Press(false); },
                 "Faulty.OnPointerUp on 'Canvas/Pad' threw: OnPointerUp failed"}),
    [](const ::testing::TestParamInfo<GateCase>& param) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "tap on the
      // world" becomes "tap_on_the_world".
      std::string n = param.param.kind;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

}  // namespace
}  // namespace hw
