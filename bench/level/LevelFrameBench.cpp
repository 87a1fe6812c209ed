// The shipped level scene (level 14, as the game loads it) with N = 10, 50, 200 more traffic cars:
// the median time of one 1/50 s frame of game logic and physics, headless, beside the same bodies
// and rays in bare Bullet in the same run (Bullet's defaults, and tuned as the engine tunes it).
// Then: loading the level scene against parsing its JSON alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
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
constexpr int kFrames = 1000;

// median microseconds per frame, by traffic count and world ("engine", "bullet", "tuned")
std::map<int, std::map<std::string, double>> medians;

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

void Finish(benchmark::State& state, std::vector<double>& times, int n, const char* world) {
  double med = Median(times);
  medians[n][world] = med;
  state.counters["median_us"] = med;
  state.counters["traffic"] = n;
}

void EngineFrames(benchmark::State& state, bool render) {
  int extra = static_cast<int>(state.range(0));
  LevelGame game({.extraTraffic = extra, .render = render, .backend = nullptr});
  for (int i = 0; i < kWarmupFrames; ++i) game.Frame();
  int stepsBefore = game.counter.steps;
  std::vector<double> times;
  for (auto _ : state) {
    double us = Micros([&] { game.Frame(); });
    state.SetIterationTime(us * 1e-6);
    times.push_back(us);
  }
  // Every measured frame must have stepped the world once (no dialog slowed the game down).
  state.counters["steps_per_frame"] =
      static_cast<double>(game.counter.steps - stepsBefore) / static_cast<double>(times.size());
  Finish(state, times, game.trafficCount(), render ? "headless" : "engine");
}

// Game logic and physics: the frame without the renderer.
void BM_LevelFrame(benchmark::State& state) { EngineFrames(state, false); }
// The whole headless frame as `haulway --headless` runs it: with the draw list built for the
// do-nothing backend.
void BM_HeadlessGameFrame(benchmark::State& state) { EngineFrames(state, true); }

void BareFrames(benchmark::State& state, bool tuned) {
  int extra = static_cast<int>(state.range(0));
  // One game plays and records the kinematic poses frame by frame; then a second, identical
  // game (two cannot live at once: the level's registered instances are one per process) is
  // warmed up the same way and stands still while the bare world, copied from it, runs alone.
  std::vector<btTransform> poses;
  size_t perFrame = 0;
  {
    LevelGame game({.extraTraffic = extra, .render = false, .backend = nullptr});
    for (int i = 0; i < kWarmupFrames; ++i) game.Frame();
    auto kinematics = BareLevelWorld::KinematicsOf(game.systems.physics);
    perFrame = kinematics.size();
    for (int64_t i = 0; i < static_cast<int64_t>(state.max_iterations); ++i) {
      game.Frame();
      BareLevelWorld::Record(kinematics, poses);
    }
  }
  LevelGame still({.extraTraffic = extra, .render = false, .backend = nullptr});
  for (int i = 0; i < kWarmupFrames; ++i) still.Frame();
  BareLevelWorld bare(still.systems.physics, tuned);
  if (perFrame != static_cast<size_t>(bare.kinematics())) {
    state.SkipWithError("the two games differ");
    return;
  }
  std::vector<double> times;
  size_t frame = 0;
  for (auto _ : state) {
    const btTransform* at = poses.data() + perFrame * frame++;
    double us = Micros([&] { bare.Frame(at); });
    state.SetIterationTime(us * 1e-6);
    times.push_back(us);
  }
  state.counters["objects"] = bare.objects();
  state.counters["rays_per_frame"] = static_cast<double>(bare.rays()) / static_cast<double>(times.size());
  Finish(state, times, still.trafficCount(), tuned ? "tuned" : "bullet");
}

void BM_BareBulletFrame(benchmark::State& state) { BareFrames(state, false); }
void BM_BareBulletTunedFrame(benchmark::State& state) { BareFrames(state, true); }

BENCHMARK(BM_LevelFrame)->Arg(10)->Arg(50)->Arg(200)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessGameFrame)->Arg(10)->Arg(50)->Arg(200)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletFrame)->Arg(10)->Arg(50)->Arg(200)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletTunedFrame)->Arg(10)->Arg(50)->Arg(200)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
    ScopedProfileStore use(store);
    PrepareProfile(store, 14);
    EngineConfig config;
    config.assetsRoot = LevelGame::AssetsRoot();
    Engine engine(config);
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
  // Median microseconds per frame; ratios are the engine's logic + physics over bare Bullet.
  std::printf("\n%8s %14s %14s %14s %14s %9s %9s\n", "traffic", "logic+physics", "with drawlist", "bare bullet",
              "bare tuned", "ratio", "vs tuned");
  for (auto& [n, m] : hw::bench::medians) {
    double e = m["engine"], h = m["headless"], b = m["bullet"], t = m["tuned"];
    std::printf("%8d %14.1f %14.1f %14.1f %14.1f %9.2f %9.2f\n", n, e, h, b, t, b > 0 ? e / b : 0.0, t > 0 ? e / t : 0.0);
  }
  return 0;
}
