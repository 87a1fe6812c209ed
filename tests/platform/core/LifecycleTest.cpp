// The lifecycle order that every game component relies on.
#include <gtest/gtest.h>

#include <fstream>

#include "CoreTestTypes.h"
#include "support/TempAssets.h"
#include "platform/core/Log.h"

using namespace hw;
using namespace hw::test;

namespace {

using Lines = std::vector<std::string>;

// Creates an inactive object, attaches labelled recorders, then activates it (so Awake sees the label).
template <class R = Recorder>
R* Spawn(Engine& e, const std::string& name, const std::string& label, GameObject* parent = nullptr,
         bool active = true) {
  // Adding a component under an inactive holder keeps it asleep while its label is set. The object
  // remains the holder's child afterwards, which is why tests look it up as "A_holder/A".
  GameObject* holder = e.CreateObject(name + "_holder", parent);
  holder->SetActive(false);
  GameObject* o = e.CreateObject(name, holder);
  auto* r = o->AddComponent<R>();
  r->label = label;
  // Move the object out of the holder, keeping it inactive until asked.
  o->SetActive(active);
  // With active true, Awake and OnEnable run here, before Spawn returns. With active false the
  // object sleeps on until its own SetActive(true).
  holder->SetActive(true);
  return r;
}

// Fixed steps out of the way, so the traces show only the passes under test.
void NoFixedSteps(Engine& e) { e.time().SetFixedDeltaTime(1000.f); }

// Empties the trace as it reads it, so each expectation covers only what ran since the last call.
// Called as a bare statement, it drops the setup's lines.
Lines Take() {
  Lines l = Trace();
  Trace().clear();
  return l;
}

}  // namespace

TEST(Lifecycle, SceneLoadWakesActiveObjectsInHierarchyOrderThenStartsBeforeUpdate) {
  CoreFixture f;
  TempAssets assets;
  assets.Write("scenes/Order.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a1"}, {"type": "Recorder", "label": "a2"}],
     "children": [{"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]},
    {"name": "C", "active": false, "components": [{"type": "Recorder", "label": "c"}]},
    {"name": "D", "components": [{"type": "Recorder", "label": "d", "enabled": false}]}
  ]})");
  Engine engine(assets.Config());
  ASSERT_TRUE(engine.LoadSceneNow("Order"));
  // Each component gets Awake and OnEnable as a pair before the next one wakes, parents before
  // children. C is inactive and gets nothing; d is disabled, which holds back OnEnable but not
  // Awake.
  EXPECT_EQ(Take(), (Lines{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake", "b.OnEnable",
                           "d.Awake"}));
  engine.RunFrames(1);  // 1/60 s: less than one fixed step
  // Every Start comes before the first Update, and d, being disabled, gets neither.
  EXPECT_EQ(Take(), (Lines{"a1.Start", "a2.Start", "b.Start", "a1.Update", "a2.Update", "b.Update",
                           "a1.LateUpdate", "a2.LateUpdate", "b.LateUpdate"}));
  engine.RunFrames(1);  // 2/60 s: one fixed step now
  EXPECT_EQ(Take(), (Lines{"a1.FixedUpdate", "a2.FixedUpdate", "b.FixedUpdate", "a1.Update", "a2.Update",
                           "b.Update", "a1.LateUpdate", "a2.LateUpdate", "b.LateUpdate"}));
}

struct ActivationCase {
  const char* name;
  // Receives a awake and started, and c inactive and never woken. It runs its own frames; the
  // expected lines cover only what happens from here on.
  std::function<void(Engine&, Recorder& a, Recorder& c)> act;
  Lines expected;
};

class ActivationTest : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(ActivationTest, HooksRunInOrder) {
  CoreFixture f;
  Engine& e = f.engine;
  NoFixedSteps(e);
  Recorder* a = Spawn(e, "A", "a");
  Recorder* c = Spawn(e, "C", "c", nullptr, false);
  // Uses up a's Start, so a Start seen in a case's trace belongs to what the case did.
  e.RunFrames(1);
  Take();
  GetParam().act(e, *a, *c);
  EXPECT_EQ(Take(), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, ActivationTest,
    ::testing::Values(
        ActivationCase{"activation inside Update wakes at once and starts in the next frame's first pass",
                       [](Engine& e, Recorder& a, Recorder& c) {
                         // SetActive wakes c on the spot, in the middle of a's Update. As c has
                         // not started yet, it gets neither Update nor LateUpdate in this frame;
                         // its Start comes in the next one, ahead of a.Update.
                         a.onUpdate = [&c](Recorder&) { c.gameObject()->SetActive(true); };
                         e.RunFrames(1);
                         a.onUpdate = {};
                         e.RunFrames(1);
                       },
                       {"a.Update", "c.Awake", "c.OnEnable", "a.LateUpdate", "c.Start", "a.Update", "c.Update",
                        "a.LateUpdate", "c.LateUpdate"}},
        ActivationCase{"deactivation disables, reactivation enables again without a second Awake or Start",
                       [](Engine& e, Recorder& a, Recorder&) {
                         // OnDisable runs inside this call. The frame that follows adds no line,
                         // since neither object is active.
                         a.gameObject()->SetActive(false);
                         e.RunFrames(1);
                         a.gameObject()->SetActive(true);
                         e.RunFrames(1);
                       },
                       {"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}},
        ActivationCase{"a disabled component keeps its object's other hooks but gets none itself",
                       [](Engine& e, Recorder& a, Recorder&) {
                         a.SetEnabled(false);
                         e.RunFrames(2);
                         // Comes after the last frame, so only OnEnable follows and no Update.
                         a.SetEnabled(true);
                       },
                       {"a.OnDisable", "a.OnEnable"}},
        ActivationCase{"destroy inside Update: no more calls, then OnDisable and OnDestroy at the frame's end",
                       [](Engine& e, Recorder& a, Recorder&) {
                         // Destroy takes effect in two stages: a drops out of the rest of the
                         // frame at once, so there is no a.LateUpdate, and its final hooks run at
                         // the frame's end. The second frame shows that nothing comes after them.
                         a.onUpdate = [](Recorder& self) { self.Destroy(self.gameObject()); };
                         e.RunFrames(2);
                       },
                       {"a.Update", "a.OnDisable", "a.OnDestroy"}},
        ActivationCase{"an object destroyed before it was ever active never wakes",
                       [](Engine& e, Recorder&, Recorder& c) {
                         // c never had Awake, so it gets no OnDisable or OnDestroy either.
                         e.Destroy(c.gameObject());
                         e.RunFrames(1);
                       },
                       {"a.Update", "a.LateUpdate"}}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(Lifecycle, ComponentActivatedInsideStartAlsoStartsBeforeAnyUpdate) {
  CoreFixture f;
  Engine& e = f.engine;
  NoFixedSteps(e);
  // c is spawned before a on purpose: it starts later, from inside a's Start, yet updates first.
  Recorder* c = Spawn(e, "C", "c", nullptr, false);
  Recorder* a = Spawn(e, "A", "a");
  a->onStart = [c](Recorder&) { c->gameObject()->SetActive(true); };
  Take();
  e.RunFrames(1);
  // Activation during the start pass joins that same pass, unlike activation inside Update, which
  // waits for the next frame.
  EXPECT_EQ(Take(), (Lines{"a.Start", "c.Awake", "c.OnEnable", "c.Start", "c.Update", "a.Update", "c.LateUpdate",
                           "a.LateUpdate"}));
}

TEST(Lifecycle, ExecutionOrderDecidesStartAndUpdateRegardlessOfCreation) {
  CoreFixture f;
  Engine& e = f.engine;
  NoFixedSteps(e);
  // Created in the reverse of the expected order, so creation order alone could not produce the
  // trace.
  Spawn<LateRecorder>(e, "L", "late");
  Spawn<Recorder>(e, "N", "normal");
  Spawn<EarlyRecorder>(e, "E", "early");
  Take();
  e.RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"early.Start", "normal.Start", "late.Start", "early.Update", "normal.Update",
                           "late.Update", "early.LateUpdate", "normal.LateUpdate", "late.LateUpdate"}));
}

TEST(Lifecycle, RefsReadAbsentFromTheMomentOfDestroy) {
  CoreFixture f;
  Engine& e = f.engine;
  Recorder* a = Spawn(e, "A", "a");
  Ref<Recorder> ref(a);
  Ref<GameObject> obj(a->gameObject());
  Ref<Transform> tr(&a->transform());
  EXPECT_TRUE(ref);
  // The object is only due for destruction at the frame's end, but references to it, to its
  // component and to its transform must read as absent right away, so that other code cannot go on
  // using it during the frame.
  e.Destroy(a->gameObject());
  EXPECT_FALSE(ref);
  EXPECT_FALSE(obj);
  EXPECT_FALSE(tr);
  EXPECT_EQ(ref.get(), nullptr);
  e.RunFrames(1);
  EXPECT_FALSE(ref);
  // Once the frame has ended, the path lookup no longer finds it either.
  EXPECT_EQ(e.Find("A_holder/A"), nullptr);
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  CoreFixture f;
  Engine& e = f.engine;
  Recorder* a = Spawn(e, "A", "a");
  GameObject* o = a->gameObject();
  Take();
  // Passing the component instead of its object removes just that component, again at the frame's
  // end.
  e.Destroy(a);
  e.RunFrames(1);
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(e.Find("A_holder/A"), o);
}

TEST(Lifecycle, RegisteredInstanceDuplicateDestroysItselfAndNeverStarts) {
  CoreFixture f;
  TempAssets assets;
  assets.Write("scenes/Unique.json", R"({"objects": [
    {"name": "First", "components": [{"type": "Unique", "label": "first"}]},
    {"name": "Second", "components": [{"type": "Unique", "label": "second"}]}
  ]})");
  // Scenes are loaded into this engine; the fixture is still needed for registering the types and
  // clearing the trace.
  Engine engine(assets.Config());
  ASSERT_TRUE(engine.LoadSceneNow("Unique"));
  engine.RunFrames(1);
  // The duplicate never reaches OnEnable or Start, and its OnDestroy waits for the end of the
  // first frame, after first.Start.
  EXPECT_EQ(Take(), (Lines{"first.Registered", "first.OnEnable", "second.Duplicate", "first.Start",
                           "second.OnDestroy"}));
  ASSERT_NE(Unique::instance(engine), nullptr);
  EXPECT_EQ(Unique::instance(engine)->label, "first");
  EXPECT_EQ(engine.Find("Second"), nullptr);

  // Loading the scene again destroys the old instance; the new one registers normally.
  Unique* old = Unique::instance(engine);
  ASSERT_TRUE(engine.LoadSceneNow("Unique"));
  EXPECT_NE(Unique::instance(engine), nullptr);
  EXPECT_NE(Unique::instance(engine), old);
  // The old instance's OnDestroy runs before the new scene wakes, which frees the place for the
  // new first to register. There is no second.OnDestroy yet because no frame has run since the
  // load.
  EXPECT_EQ(Take(), (Lines{"first.OnDestroy", "first.Registered", "first.OnEnable", "second.Duplicate"}));
}

TEST(Lifecycle, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
  CoreFixture f;
  Engine& e = f.engine;
  NoFixedSteps(e);
  Recorder* a = Spawn(e, "A", "a");
  Spawn(e, "B", "b");
  // Thrown after the recorder has noted its line, so a.Update still appears in the trace.
  a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  LogCapture log(false);
  Take();
  e.RunFrames(1);
  EXPECT_TRUE(log.Contains("Update on 'A_holder/A' threw: boom"));
  // The exception ends only that one call: b still updates, and a itself still gets its LateUpdate
  // in the same frame.
  EXPECT_EQ(Take(), (Lines{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, AwakeOfAnActivatedTreeSeesItsWholeSubtreeActive) {
  CoreFixture f;
  Engine& e = f.engine;
  GameObject* root = e.CreateObject("Root");
  // Switched off before the children and the recorder are added, so that nothing wakes until the
  // whole tree is in place.
  root->SetActive(false);
  GameObject* child = e.CreateObject("Child", root);
  GameObject* grandchild = e.CreateObject("Grandchild", child);
  GameObject* hidden = e.CreateObject("Hidden", child);
  hidden->SetActive(false);
  Recorder* r = f.AddRecorder(root, "root");
  std::vector<std::string> seen;
  r->onAwake = [&](Recorder& self) {
    // The search includes the object itself and skips inactive ones, so the names show what is
    // active at the moment of Awake. If the tree were activated level by level with hooks in
    // between, Child and Grandchild would be absent.
    for (Transform* t : self.gameObject()->GetComponentsInChildren<Transform>()) seen.push_back(t->gameObject()->name);
  };
  root->SetActive(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"Root", "Child", "Grandchild"}));
  EXPECT_TRUE(grandchild->ActiveInHierarchy());
  // Hidden was switched off itself, and activating an ancestor does not change that.
  EXPECT_FALSE(hidden->ActiveInHierarchy());
}
