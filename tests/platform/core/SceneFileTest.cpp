// Scene files: what they may say, and how a broken one is reported without disturbing the running scene.
#include <gtest/gtest.h>

#include "CoreTestTypes.h"
#include "support/TempAssets.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

using namespace hw;
using namespace hw::test;

namespace {

// Each test gets its own asset folder and engine. The assets member must stay declared before the
// engine, because members are built in declaration order and the engine's constructor takes its
// configuration from it. The test component types are registered before a test body can load a
// scene that names them.
struct SceneFiles : ::testing::Test {
  SceneFiles() : engine(assets.Config()) { RegisterTestTypes(); }
  TempAssets assets;
  Engine engine;

  // Writes the text as a scene file, expects the load to fail and hands back the error for the
  // caller to inspect. The name serves as both file stem and scene name, so error texts can be
  // checked for it. If the load succeeds by mistake, the test is marked failed but carries on.
  std::string LoadError(const std::string& name, const std::string& text) {
    assets.Write("scenes/" + name + ".json", text);
    std::string error;
    EXPECT_FALSE(engine.LoadSceneNow(name, &error)) << name;
    return error;
  }
};

}  // namespace

// Loads one scene that uses each kind of field, then compares the component with what the file
// says. References are written as object paths, and the field's own type decides what gets bound.
TEST_F(SceneFiles, FieldsReferencesArraysAndEventsLoad) {
  assets.Write("scenes/Full.json", R"({"objects": [
    {"name": "Marker", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2], "tag": "Finish", "layer": 4},
    {"name": "Rec", "components": [{"type": "Recorder", "label": "r"}]},
    {"name": "Holder", "children": [{"name": "Deep", "active": false}]},
    {"name": "K", "components": [{"type": "Kitchen", "count": -7, "speed": 2.5, "precise": 0.125, "flag": true,
        "text": "héllo", "offset": [1, 0, -1], "colour": [0.5, 0.25, 1, 1], "target": "Holder/Deep",
        "marker": "Marker", "recorder": "Rec", "items": ["Marker", null, "Holder"], "steps": [0.5, 1],
        "onPress": [{"target": "K", "component": "Kitchen", "op": "Add", "arg": 3},
                    {"target": "K", "component": "Kitchen", "op": "Say"}]}]}
  ]})");
  ASSERT_TRUE(engine.LoadSceneNow("Full"));
  auto* k = engine.Find("K")->GetComponent<Kitchen>();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->count, -7);
  EXPECT_FLOAT_EQ(k->speed, 2.5f);
  EXPECT_DOUBLE_EQ(k->precise, 0.125);
  EXPECT_TRUE(k->flag);
  EXPECT_EQ(k->text, "héllo");
  EXPECT_EQ(k->offset, Vec3(1, 0, -1));
  EXPECT_EQ(k->target.get(), engine.Find("Holder/Deep"));
  // The path names an object, but the field holds a Transform, so the reference binds to that
  // object's transform. The recorder below is likewise found as a component on the object named
  // Rec.
  EXPECT_EQ(k->marker.get(), &engine.Find("Marker")->transform());
  EXPECT_EQ(k->recorder.get(), engine.Find("Rec")->GetComponent<Recorder>());
  ASSERT_EQ(k->items.size(), 3u);
  // A null entry keeps its slot as an empty reference, so Holder stays at index 2 instead of
  // moving up.
  EXPECT_FALSE(k->items[1]);
  EXPECT_EQ(k->items[2].get(), engine.Find("Holder"));
  EXPECT_EQ(k->steps, (std::vector<float>{0.5f, 1.f}));

  GameObject* marker = engine.Find("Marker");
  EXPECT_EQ(marker->tag, "Finish");
  EXPECT_EQ(marker->layer(), 4);
  // The file gives rotation as Euler angles in degrees. They pass through a quaternion, hence the
  // tolerance.
  EXPECT_NEAR(marker->transform().eulerAngles().y, 90.f, 1e-3f);
  EXPECT_FALSE(engine.Find("Holder/Deep")->activeSelf());

  // The first binding has its own argument, 3, which wins over the one passed here. The second has
  // none, so it receives "dynamic".
  k->onPress.Invoke(Arg::String("dynamic"));
  EXPECT_EQ(k->calls, (std::vector<std::string>{"Add:3", "Say:dynamic"}));
}

// Paths are resolved in two scopes: those written in the prefab start at the prefab's root, while
// those written in an override start at the scene.
TEST_F(SceneFiles, PrefabsWithOverridesAndInternalReferences) {
  assets.Write("prefabs/truck.json", R"({"name": "Truck", "components": [{"type": "Kitchen", "count": 1, "target": "Cab"}],
    "children": [{"name": "Cab", "components": [{"type": "Recorder", "label": "cab"}]}]})");
  // Overrides are keyed by object path inside the prefab, with the empty path meaning its root.
  // Under that come either component types with their fields, or keys of the object itself such as
  // active.
  assets.Write("scenes/Yard.json", R"({"objects": [
    {"name": "Gate"},
    {"prefab": "prefabs/truck.json", "name": "Red", "position": [5, 0, 0],
     "overrides": {"": {"Kitchen": {"count": 2, "marker": "Gate"}}, "Cab": {"active": false}}},
    {"prefab": "prefabs/truck.json", "name": "Blue"}
  ]})");
  ASSERT_TRUE(engine.LoadSceneNow("Yard"));
  auto* red = engine.Find("Red")->GetComponent<Kitchen>();
  auto* blue = engine.Find("Blue")->GetComponent<Kitchen>();
  EXPECT_EQ(red->count, 2);
  // Blue comes from the same prefab file after Red, so a count of 1 shows that Red's overrides did
  // not leak into it.
  EXPECT_EQ(blue->count, 1);
  EXPECT_EQ(red->target.get(), engine.Find("Red/Cab"));  // the prefab's own reference stays inside it
  EXPECT_EQ(blue->target.get(), engine.Find("Blue/Cab"));
  EXPECT_EQ(red->marker.get(), &engine.Find("Gate")->transform());  // an override refers into the scene
  EXPECT_FALSE(engine.Find("Red/Cab")->activeSelf());
  EXPECT_EQ(engine.Find("Red")->transform().position(), Vec3(5, 0, 0));
}

// An override replaces a reference list or an event the prefab already filled with a longer one:
// only the new references are bound, into the new storage.
TEST_F(SceneFiles, OverridesReplaceReferenceListsAndEvents) {
  // The prefab fills one item and one binding, both pointing inside itself; the empty target path
  // is the prefab's root.
  assets.Write("prefabs/truck.json", R"({"name": "Truck", "components": [{"type": "Kitchen", "items": ["Cab"],
    "onPress": [{"target": "", "component": "Kitchen", "op": "Say"}]}], "children": [{"name": "Cab"}]})");
  // Override paths start at the scene, so the cab is Red/Cab here, although the prefab itself
  // calls it Cab.
  assets.Write("scenes/Yard.json", R"({"objects": [
    {"name": "Gate", "components": [{"type": "Kitchen"}]},
    {"prefab": "prefabs/truck.json", "name": "Red", "overrides": {"": {"Kitchen": {
      "items": ["Gate", null, "Gate", "Red/Cab", "Gate"],
      "onPress": [{"target": "Gate", "component": "Kitchen", "op": "Say"},
                  {"target": "Red", "component": "Kitchen", "op": "Say"},
                  {"target": "Gate", "component": "Kitchen", "op": "Say"}]}}}}
  ]})");
  ASSERT_TRUE(engine.LoadSceneNow("Yard"));
  auto* k = engine.Find("Red")->GetComponent<Kitchen>();
  GameObject* gate = engine.Find("Gate");
  // Five entries, not six: the override replaces the prefab's list instead of adding to it.
  ASSERT_EQ(k->items.size(), 5u);
  EXPECT_EQ(k->items[0].get(), gate);
  EXPECT_FALSE(k->items[1]);
  EXPECT_EQ(k->items[3].get(), engine.Find("Red/Cab"));
  ASSERT_EQ(k->onPress.bindings.size(), 3u);
  EXPECT_EQ(k->onPress.bindings[0].target.get(), gate);
  EXPECT_EQ(k->onPress.bindings[1].target.get(), engine.Find("Red"));
  EXPECT_EQ(k->onPress.bindings[2].target.get(), gate);
}

// A loader that failed half-way keeps nothing of that load for the next one.
TEST_F(SceneFiles, ALoaderReusedAfterAFailedLoadBindsOnlyItsNewReferences) {
  // The first text fails at layer 99, after object A has already asked for a reference to B. The
  // second text does contain a B, so a request left over from the first load would find a match
  // there instead of failing visibly.
  SceneLoader loader(engine);
  EXPECT_FALSE(loader.LoadText(R"({"objects": [{"name": "A", "components": [{"type": "Kitchen", "target": "B"}]},
                                                {"name": "C", "layer": 99}]})", "first.json").ok());
  LoadResult second = loader.LoadText(R"({"objects": [{"name": "B"}]})", "second.json");
  ASSERT_TRUE(second.ok()) << second.error;
  // Only B is returned; the objects built before the failure are not among the roots.
  ASSERT_EQ(second.roots.size(), 1u);
}

// Prefabs that each use the next one twice ask for 2^18 objects from a few small files.
TEST_F(SceneFiles, TooManyObjectsFailWithAClearError) {
  // Every level doubles the one above: p0 holds two p1, those hold four p2, and so on down to
  // 262,144 copies of p18. The leaves alone pass the limit of 200,000.
  for (int i = 0; i < 18; ++i)
    assets.Write("prefabs/p" + std::to_string(i) + ".json",
                 R"({"children": [{"prefab": "prefabs/p)" + std::to_string(i + 1) + R"(.json"}, {"prefab": "prefabs/p)" +
                     std::to_string(i + 1) + R"(.json"}]})");
  assets.Write("prefabs/p18.json", R"({"name": "Leaf"})");
  Debug::SetStderr(false);
  std::string error = LoadError("Huge", R"({"objects": [{"prefab": "prefabs/p0.json"}]})");
  Debug::SetStderr(true);
  EXPECT_NE(error.find("more than 200000 objects in one file"), std::string::npos) << error;
}

// References into the copied tree must point at the copy's own objects, while references out of it
// must stay as they are.
TEST_F(SceneFiles, InstantiateCopiesTheTreeAndRemapsInternalReferences) {
  assets.Write("prefabs/truck.json", R"({"name": "Truck", "components": [{"type": "Kitchen", "count": 4, "target": "Cab",
    "items": ["Cab", ""]}], "children": [{"name": "Cab"}]})");
  assets.Write("scenes/Empty.json", R"({"objects": [{"name": "Outside"}]})");
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  GameObject* tmpl = engine.LoadPrefab("prefabs/truck.json");
  ASSERT_NE(tmpl, nullptr);
  // Set in code after loading, so that the template holds one reference that leaves its own tree.
  tmpl->GetComponent<Kitchen>()->marker = Ref<Transform>(&engine.Find("Outside")->transform());
  GameObject* a = engine.Instantiate(*tmpl, Vec3(1, 0, 0), math::kIdentity);
  // Copies a copy, so the references must be remapped from the tree of a, not from the template's.
  GameObject* b = engine.Instantiate(*a);
  for (GameObject* copy : {a, b}) {
    auto* k = copy->GetComponent<Kitchen>();
    EXPECT_EQ(k->count, 4);
    EXPECT_EQ(k->target.get(), copy->Find("Cab"));
    EXPECT_EQ(k->items[0].get(), copy->Find("Cab"));
    // The empty path meant the prefab's root, so after copying it must mean the root of the copy.
    EXPECT_EQ(k->items[1].get(), copy);
    EXPECT_EQ(k->marker.get(), &engine.Find("Outside")->transform());  // outside the tree: unchanged
  }
  // No position was given for b, so it keeps that of its source, a.
  EXPECT_EQ(b->transform().position(), Vec3(1, 0, 0));
  EXPECT_TRUE(a->ActiveInHierarchy());
}

TEST_F(SceneFiles, EachKindOfErrorNamesFileObjectAndField) {
  // Every listed fragment must appear in the error. A null text stands for the deeply nested one
  // built below. The large numbers are chosen to look valid if cut to 32 bits: 4294967297 would
  // become a count of 1 and 4294967296 would become layer 0, so the range check has to come before
  // any narrowing.
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> mustContain;
  } cases[] = {
      {"BadJson", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}", {"BadJson.json", "JSON error at line 2"}},
      {"UnknownType", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
       {"UnknownType.json", "object 'A/B'", "component Nope", "unknown component type"}},
      {"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Kitchen", "cuont": 1}]}]})",
       {"UnknownField.json", "object 'A'", "component Kitchen", "field 'cuont'", "unknown field"}},
      {"WrongType", R"({"objects": [{"name": "A", "components": [{"type": "Kitchen", "count": "many"}]}]})",
       {"WrongType.json", "object 'A'", "field 'count'", "expected a whole number, got string"}},
      {"WrongElement", R"({"objects": [{"name": "A", "components": [{"type": "Kitchen", "steps": [1, "x"]}]}]})",
       {"field 'steps'", "[1]: expected a number"}},
      {"Unresolved", R"({"objects": [{"name": "A", "components": [{"type": "Kitchen", "target": "Missing/Thing"}]}]})",
       {"Unresolved.json", "object 'A'", "field 'target'", "no object at path 'Missing/Thing'"}},
      {"WrongComponent", R"({"objects": [{"name": "A", "components": [{"type": "Kitchen", "recorder": "A"}]}]})",
       {"field 'recorder'", "has no component of the field's type"}},
      {"BadEvent", R"({"objects": [{"name": "A", "components": [{"type": "Kitchen", "onPress": [{"target": "A", "component": "Kitchen", "op": "Nope"}]}]}]})",
       {"field 'onPress'", "Kitchen has no operation 'Nope'"}},
      {"BadPosition", R"({"objects": [{"name": "A", "position": [1, 2]}]})", {"object 'A'", "field 'position'", "[x, y, z]"}},
      {"UnknownKey", R"({"objects": [{"name": "A", "colour": 1}]})", {"object 'A'", "unknown key 'colour'"}},
      {"MissingPrefab", R"({"objects": [{"name": "A", "prefab": "prefabs/none.json"}]})", {"cannot read prefab file"}},
      {"BadOverride", R"({"objects": [{"name": "A", "prefab": "prefabs/p.json", "overrides": {"Nope": {"active": false}}}]})",
       {"object 'A/Nope'", "no object at this path inside the prefab"}},
      {"NumberOverflow", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
       {"NumberOverflow.json", "JSON error", "number overflow"}},
      {"TooBig", R"({"objects": [{"name": "A", "components": [{"type": "Kitchen", "count": 4294967297}]}]})",
       {"field 'count'", "expected a whole number from -2147483648 to 2147483647, got 4294967297"}},
      {"LayerTooBig", R"({"objects": [{"name": "A", "layer": 4294967296}]})", {"field 'layer'", "layer number 0..31"}},
      {"TooDeep", nullptr, {"TooDeep.json", "nested more than 512 levels deep"}},
  };
  // 100,000 nested arrays, far beyond the limit of 512 levels, so the loader must give up on depth
  // long before it reaches the end of the text.
  const std::string tooDeep = R"({"objects": [{"name": "A", "layer": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
  // This prefab has to exist, or the BadOverride case would fail on the missing file instead of on
  // the path Nope inside it.
  assets.Write("prefabs/p.json", R"({"name": "P"})");
  assets.Write("scenes/Good.json", R"({"objects": [{"name": "Alive", "components": [{"type": "Recorder", "label": "alive"}]}]})");
  // A good scene is left running through all the cases, so each failed load has something it could
  // damage.
  ASSERT_TRUE(engine.LoadSceneNow("Good"));
  Debug::SetStderr(false);
  for (auto& c : cases) {
    std::string error = LoadError(c.name, c.text ? c.text : tooDeep);
    for (auto& part : c.mustContain) EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
    // The running scene is untouched.
    ASSERT_NE(engine.Find("Alive"), nullptr) << c.name;
    // Finding the object is not enough: its component must also still be enabled and active, not
    // half torn down.
    EXPECT_TRUE(engine.Find("Alive")->GetComponent<Recorder>()->isActiveAndEnabled());
  }
  Debug::SetStderr(true);
  EXPECT_EQ(engine.sceneName(), "Good");
}

// LoadScene only makes a request, unlike LoadSceneNow, which swaps the scene before it returns.
TEST_F(SceneFiles, LoadSceneTakesEffectAtTheEndOfTheFrame) {
  assets.Write("scenes/One.json", R"({"objects": [{"name": "One"}]})");
  assets.Write("scenes/Two.json", R"({"objects": [{"name": "Two"}]})");
  ASSERT_TRUE(engine.LoadSceneNow("One"));
  engine.LoadScene("Two");
  // The request has been made but no frame has run, so the old scene must still be there for code
  // later in the same frame.
  EXPECT_NE(engine.Find("One"), nullptr);
  engine.RunFrames(1);
  EXPECT_EQ(engine.Find("One"), nullptr);
  EXPECT_NE(engine.Find("Two"), nullptr);
  EXPECT_EQ(engine.sceneName(), "Two");
  // A scene that does not exist leaves the current one running.
  Debug::SetStderr(false);
  // The missing file only comes to light when the request is carried out at the end of the next
  // frame, so a frame must run before the check means anything.
  engine.LoadScene("Three");
  engine.RunFrames(1);
  Debug::SetStderr(true);
  EXPECT_NE(engine.Find("Two"), nullptr);
}
