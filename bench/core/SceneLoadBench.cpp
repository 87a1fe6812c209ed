// Loading a generated 5,000-object scene file, against parsing its JSON alone. Goal: at most 3x.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"

namespace {

// The keys bound in Describe must match the ones GenerateScene writes into each component entry:
// speed, index and next.
class Waypoint : public hw::Component {
 public:
  float speed = 0.f;
  int index = 0;
  hw::Ref<hw::Transform> next;
  static void Describe(hw::TypeBuilder& t) {
    t.Field("speed", &Waypoint::speed).Field("index", &Waypoint::index).Field("next", &Waypoint::next);
  }
};

// 50 groups of 100 objects, each with a component whose reference points at its neighbour.
std::string GenerateScene() {
  nlohmann::json objects = nlohmann::json::array();
  for (int g = 0; g < 50; ++g) {
    nlohmann::json children = nlohmann::json::array();
    // Each group holds 99 points and counts as an object itself, so 50 groups give 50 * (1 + 99) =
    // 5,000 objects.
    for (int i = 0; i < 99; ++i) {
      // The modulo closes the group into a ring: Point0 names Point1, and Point98 names Point0
      // again. Most references therefore name an object that comes later in the text, and the last
      // one names an earlier one.
      std::string next = "Group" + std::to_string(g) + "/Point" + std::to_string((i + 1) % 99);
      children.push_back({{"name", "Point" + std::to_string(i)},
                          {"position", {i * 1.5, 0.0, g * 2.0}},
                          {"rotation", {0.0, i * 3.0, 0.0}},
                          {"components", {{{"type", "Waypoint"}, {"speed", 10.5}, {"index", i}, {"next", next}}}}});
    }
    objects.push_back({{"name", "Group" + std::to_string(g)}, {"children", children}});
  }
  return nlohmann::json{{"objects", objects}}.dump(1);
}

// The text is built on the first call and kept, so both benchmarks work on the same string.
const std::string& SceneText() {
  static const std::string text = GenerateScene();
  return text;
}

void BM_ParseJsonOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(SceneText()));
}
BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMillisecond);

void BM_LoadScene(benchmark::State& state) {
  // The scene text names its component type as a string, so the type is registered under that same
  // name before the first load.
  hw::TypeRegistry::Global().Register<Waypoint>("Waypoint");
  hw::Engine engine;
  for (auto _ : state) {
    hw::SceneLoader loader(engine);
    auto result = loader.LoadText(SceneText(), "generated.json");
    if (!result.ok()) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result.roots.data());
  }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace
