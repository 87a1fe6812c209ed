// Scene values that size memory have ceilings: one over is a load error naming the file, object,
// component and field, and the running scene stays.
#include <gtest/gtest.h>

#include "app/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "support/TempAssets.h"

using namespace hw;

TEST(FieldCeilings, AValueOverACeilingFailsTheLoadNamingWhere) {
  RegisterAllComponents(TypeRegistry::Global());
  test::TempAssets assets;
  // The engine takes its config from the temporary assets, so it is declared after them and
  // destroyed first.
  Engine engine(assets.Config());
  assets.Write("scenes/Good.json", R"({"objects": [{"name": "Alive"}]})");
  // A plain scene must load first; otherwise the refusals below would prove nothing about the
  // field values.
  ASSERT_TRUE(engine.LoadSceneNow("Good"));

  // The accepted value need not be the ceiling itself: Terrain passes with 2 against a limit of
  // 513, while Fracture passes with exactly 8. Camera breaks its limit on the second axis, having
  // met it on the first.
  struct Case {
    const char* component;
    const char* field;
    const char* atLimit;  // accepted
    const char* over;     // refused
    const char* limit;
  } cases[] = {
      {"ParticleSystem", "count", "10000", "10001", "at most 10000 allowed, got 10001"},
      {"ParticleSystem", "maxParticles", "100000", "2000000000", "at most 100000 allowed, got 2000000000"},
      {"Terrain", "resolution", "2", "514", "at most 513 allowed, got 514"},
      {"TerrainCollider", "resolution", "1025", "65536", "at most 1025 allowed, got 65536"},
      {"Minimap", "textureSize", "2048", "65536", "at most 2048 allowed, got 65536"},
      {"Fracture", "piecesPerAxis", "8", "1000", "at most 8 allowed, got 1000"},
      {"Camera", "targetSize", "[4096, 16]", "[16, 100000]", "at most 4096 allowed, got 100000"},
  };
  // The value is pasted in as raw JSON, so numbers and arrays both work. Nesting gives the object
  // the path 'Holder/Thing' that the error must quote.
  auto scene = [](const Case& c, const char* value) {
    return std::string(R"({"objects": [{"name": "Holder", "children": [{"name": "Thing", "active": false, "components": [{"type": ")") +
           c.component + R"(", ")" + c.field + R"(": )" + value + "}]}]}]}";
  };
  // The checks in the loop are all EXPECTs, so the restore after it is reached even when one
  // fails; an ASSERT would return with stderr still off.
  Debug::SetStderr(false);
  for (auto& c : cases) {
    std::string error;
    assets.Write("scenes/AtLimit.json", scene(c, c.atLimit));
    EXPECT_TRUE(engine.LoadSceneNow("AtLimit", &error)) << c.component << "." << c.field << ": " << error;
    assets.Write("scenes/Over.json", scene(c, c.over));
    EXPECT_FALSE(engine.LoadSceneNow("Over", &error)) << c.component << "." << c.field;
    for (std::string part : {std::string("Over.json"), std::string("object 'Holder/Thing'"),
                             std::string("component ") + c.component, std::string("field '") + c.field + "'",
                             std::string(c.limit)})
      EXPECT_NE(error.find(part), std::string::npos) << error;
    // AtLimit was loaded just before, in the same pass, so its name shows the refused load
    // replaced nothing.
    EXPECT_EQ(engine.sceneName(), "AtLimit");
  }
  Debug::SetStderr(true);
}
