// The frame's phases in their order, as the engine's own table (Engine.h, docs/engine.md) gives
// them: every system hook and component pass, traced over a frame with a press, a fixed step, a
// message, a routine and a destroy, then a frame that swaps the scene.
#include <gtest/gtest.h>

#include "CoreTestTypes.h"
#include "support/TempAssets.h"

using namespace hw;
using namespace hw::test;

namespace {

using Lines = std::vector<std::string>;

class TraceSystem final : public EngineSystem {
 public:
  explicit TraceSystem(Engine& e) : engine_(e) { engine_.AddSystem(this); }
  ~TraceSystem() override { engine_.RemoveSystem(this); }
  bool OnPointerDown(Vec2, int) override {
    Note("OnPointerDown");
    return false;  // not taken: the press would go on to the next system
  }
  void OnInput() override { Note("OnInput"); }
  void PhysicsStep(float) override { Note("PhysicsStep"); }
  void AfterUpdate() override { Note("AfterUpdate"); }
  void EndOfFrame() override { Note("EndOfFrame"); }
  void Render() override { Note("Render"); }
  void OnSceneChanged(const std::string& scene) override { Note("OnSceneChanged:" + scene); }

 private:
  static void Note(const std::string& hook) { Trace().push_back("system." + hook); }
  Engine& engine_;
};

// Takes messages and runs a routine that notes each of its frames.
class Tracer : public Component {
 public:
  void Start() override { StartCoroutine(EveryFrame()); }
  void Note() { Trace().push_back("message"); }
  static void Describe(TypeBuilder& t) { t.Op("Note", &Tracer::Note); }

 private:
  Routine EveryFrame() {
    for (;;) {
      Trace().push_back("routine");
      co_await NextFrame();
    }
  }
};

Lines Take() {
  Lines l = Trace();
  Trace().clear();
  return l;
}

}  // namespace

TEST(FramePhases, EachHookRunsInItsPhaseInTheTablesOrder) {
  CoreFixture f;
  TypeRegistry::Global().Register<Tracer>("Tracer");
  TempAssets assets;
  assets.Write("scenes/Next.json", R"({"objects": [{"name": "N", "components": [{"type": "Recorder", "label": "n"}]}]})");
  Engine e(assets.Config());
  TraceSystem system(e);
  Recorder* r = f.AddRecorder(e.CreateObject("R"), "r");
  GameObject* doomed = e.CreateObject("D");
  f.AddRecorder(doomed, "d");
  e.CreateObject("Tracer")->AddComponent<Tracer>();
  e.RunFrames(1);  // 1/60 s: everything starts, no fixed step yet
  Take();

  // 2/60 s: one fixed step. A message and a press arrive; r destroys d in its Update.
  r->onUpdate = [&e, d = Ref<GameObject>(doomed)](Recorder&) {
    if (d) e.Destroy(d.get());
  };
  e.SendMessage("Tracer", "Note");
  e.injectedInput()->SetPointer({10, 10}, true);
  e.RunFrames(1);
  EXPECT_EQ(Take(), (Lines{
                        "message", "system.OnPointerDown", "system.OnInput",        // input
                        "r.FixedUpdate", "d.FixedUpdate", "system.PhysicsStep",      // fixed step
                        "r.Update", "routine",                                       // update
                        "r.LateUpdate", "system.AfterUpdate",                        // late update
                        "d.OnDisable", "d.OnDestroy", "system.EndOfFrame",           // end of frame
                        "system.Render",                                             // render
                    }));

  // The next frame loads another scene at its end: the old one goes, the systems hear of the
  // change, the new one wakes, and only then do the end-of-frame hooks and the drawing run.
  e.LoadScene("Next");
  e.RunFrames(1);
  EXPECT_EQ(Take(), (Lines{
                        "system.OnInput",
                        "r.FixedUpdate", "system.PhysicsStep",
                        "r.Update", "routine",
                        "r.LateUpdate", "system.AfterUpdate",
                        "r.OnDisable", "r.OnDestroy", "system.OnSceneChanged:Next", "n.Awake", "n.OnEnable",
                        "system.EndOfFrame",
                        "system.Render",
                    }));
}
