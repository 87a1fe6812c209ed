// The shipped level scene (level 14, as the game loads it) with N = 10 to 800 more traffic cars:
// the median time of one 1/50 s frame of game logic and physics, headless, beside the same bodies,
// rays and filters in bare Bullet in the same run (with the axis sweep the engine pairs in, and
// with the dbvt broadphase), and the work each side did.
// Then: loading the level scene against parsing its JSON alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BareLevelWorld.h"
#include "LevelGame.h"
#include "app/ComponentRegistry.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Log.h"

namespace hw::bench {
namespace {

constexpr int kWarmupFrames = 50;
constexpr int kRounds = 10;          // the worlds take turns, so a busy machine slows them alike
// On the levels with relief the truck at half throttle stops the game's stepping (steps_per_frame
// falls below 1) after about 700 frames of its drive; 50 + 600 frames stay inside it.
constexpr int kFramesPerRound = 60;
constexpr int kFrames = kRounds * kFramesPerRound;

// median microseconds per frame, by traffic count and world
std::map<int, std::map<std::string, double>> medians;
// the work each side did, by traffic count: engine, bare axis sweep, bare dbvt
std::map<int, std::vector<std::string>> work;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

template <class F>
double Micros(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// The engine (logic + physics, no renderer) beside two bare Bullet copies of its world (the axis
// sweep the engine pairs in, and the dbvt broadphase), in rounds of 60 frames each. The copies
// are made from one game after its warm-up; that game then plays on to record the kinematic
// poses and the truck for every frame, and is closed (two games cannot live at once: the level's
// registered instances are one per process). A second, identical game is warmed up the same way
// and is the one timed. Each side counts its rays, leaves reached, exact ray tests and pairs.
void BM_LevelVsBareBullet(benchmark::State& state) {
  int extra = static_cast<int>(state.range(0));
  std::unique_ptr<BareLevelWorld> sweep, dbvt;
  std::unique_ptr<PoseRecording> recording;
  {
    LevelGame recorder({.extraTraffic = extra, .render = false, .backend = nullptr});
    for (int i = 0; i < kWarmupFrames; ++i) recorder.Frame();
    sweep = std::make_unique<BareLevelWorld>(recorder.systems.physics, BareBroadphase::AxisSweep);
    dbvt = std::make_unique<BareLevelWorld>(recorder.systems.physics, BareBroadphase::Dbvt);
    recording = std::make_unique<PoseRecording>(recorder.systems.physics);
    for (int i = 0; i < kFrames; ++i) {
      recording->BeforeFrame();
      recorder.Frame();
      recording->AfterFrame();
    }
  }
  LevelGame game({.extraTraffic = extra, .render = false, .backend = nullptr});
  for (int i = 0; i < kWarmupFrames; ++i) game.Frame();
  std::vector<double> engineUs, sweepUs, dbvtUs;
  int stepsBefore = game.counter.steps;
  LevelWork engineWork, engineBefore;
  ReadEngineRays(game.systems.physics, engineBefore);
  auto bareRounds = [&](BareLevelWorld& bare, std::vector<double>& us, int first) {
    for (int i = 0; i < kFramesPerRound; ++i) {
      us.push_back(Micros([&] { bare.Frame(*recording, first + i); }));
      bare.CountPairs();
    }
  };
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (int i = 0; i < kFramesPerRound; ++i) {
        engineUs.push_back(Micros([&] { game.Frame(); }));
        CountEnginePairs(game.systems.physics, engineWork);
      }
      bareRounds(*sweep, sweepUs, round * kFramesPerRound);
      bareRounds(*dbvt, dbvtUs, round * kFramesPerRound);
    }
    state.SetIterationTime(Median(engineUs) * 1e-6);
  }
  ReadEngineRays(game.systems.physics, engineWork);
  engineWork.rays -= engineBefore.rays;
  engineWork.reached -= engineBefore.reached;
  engineWork.exactTests -= engineBefore.exactTests;
  int n = game.trafficCount();
  auto& m = medians[n];
  m["engine"] = Median(engineUs);
  m["sweep"] = Median(sweepUs);
  m["dbvt"] = Median(dbvtUs);
  work[n] = {engineWork.Line("engine"), sweep->work().Line("bare axis sweep"), dbvt->work().Line("bare dbvt")};
  state.counters["traffic"] = n;
  state.counters["engine_us"] = m["engine"];
  state.counters["sweep_us"] = m["sweep"];
  state.counters["dbvt_us"] = m["dbvt"];
  state.counters["ratio"] = m["engine"] / m["sweep"];
  state.counters["objects"] = sweep->objects();
  state.counters["engine_exact_per_frame"] = engineWork.PerFrame(engineWork.exactTests);
  state.counters["bare_exact_per_frame"] = sweep->work().PerFrame(sweep->work().exactTests);
  // Every timed frame must have stepped the world once (no dialog slowed the game down).
  state.counters["steps_per_frame"] = static_cast<double>(game.counter.steps - stepsBefore) / kFrames;
}
BENCHMARK(BM_LevelVsBareBullet)->Arg(10)->Arg(50)->Arg(200)->Arg(400)->Arg(800)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole headless frame as `haulway --headless` runs it: with the draw list the renderer
// builds for the do-nothing backend.
void BM_HeadlessGameFrame(benchmark::State& state) {
  int extra = static_cast<int>(state.range(0));
  LevelGame game({.extraTraffic = extra, .render = true, .backend = nullptr});
  for (int i = 0; i < kWarmupFrames; ++i) game.Frame();
  std::vector<double> times;
  for (auto _ : state) {
    double us = Micros([&] { game.Frame(); });
    state.SetIterationTime(us * 1e-6);
    times.push_back(us);
  }
  medians[game.trafficCount()]["headless"] = Median(times);
  state.counters["median_us"] = Median(times);
}
BENCHMARK(BM_HeadlessGameFrame)->Arg(10)->Arg(50)->Arg(200)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- loading

std::string SceneText() {
  std::ifstream in(LevelGame::AssetsRoot() + "/scenes/Scene.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_ParseLevelSceneJson(benchmark::State& state) {
  std::string text = SceneText();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_ParseLevelSceneJson)->Unit(benchmark::kMillisecond);

// A fresh game each time (so the prefabs are read too); only LoadSceneNow is timed: reading,
// parsing, building every object, waking the active ones and adding their colliders to physics.
void BM_LoadLevelScene(benchmark::State& state) {
  for (auto _ : state) {
    MemoryProfileStore store;
    PrepareProfile(store, 14);
    EngineConfig config;
    config.assetsRoot = LevelGame::AssetsRoot();
    Engine engine(config);
    UseProfileStore(engine, store);
    EngineSystems systems(engine);
    std::string error;
    double us = Micros([&] {
      if (!engine.LoadSceneNow("Scene", &error)) state.SkipWithError(error.c_str());
    });
    state.SetIterationTime(us * 1e-6);
  }
}
BENCHMARK(BM_LoadLevelScene)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hw::bench

int main(int argc, char** argv) {
  hw::Debug::SetStderr(false);  // the game's own log lines (bonuses, host calls) stay out of the table
  hw::RegisterAllComponents(hw::TypeRegistry::Global());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Median microseconds per frame; ratios are the engine's logic + physics over bare Bullet's.
  std::printf("\n%8s %14s %14s %14s %14s %10s %10s %10s\n", "traffic", "logic+physics", "headless", "bare sweep",
              "bare dbvt", "vs sweep", "vs dbvt", "headless/");
  for (auto& [n, m] : hw::bench::medians) {
    double e = m["engine"], h = m["headless"], s = m["sweep"], d = m["dbvt"];
    std::printf("%8d %14.1f %14.1f %14.1f %14.1f %10.2f %10.2f %10.2f\n", n, e, h, s, d, s > 0 ? e / s : 0.0,
                d > 0 ? e / d : 0.0, e > 0 ? h / e : 0.0);
  }
  for (auto& [n, lines] : hw::bench::work) {
    std::printf("\ntraffic %d\n", n);
    for (auto& l : lines) std::printf("  %s\n", l.c_str());
  }
  return 0;
}
