// The shipped level scene (level 14, as the game loads it) with N = 10, 50, 200 more traffic cars:
// the median time of one 1/50 s frame of game logic and physics, headless, beside the same bodies
// and rays in bare Bullet in the same run (Bullet's defaults, and tuned as the engine tunes it).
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
constexpr int kFramesPerRound = 100;
constexpr int kFrames = kRounds * kFramesPerRound;

// median microseconds per frame, by traffic count and world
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

// The engine (logic + physics, no renderer) beside two bare Bullet copies of its world, in
// rounds of 100 frames each. The copies are made from one game after its warm-up; that game then
// plays on to record the kinematic poses for every frame, and is closed (two games cannot live
// at once: the level's registered instances are one per process). A second, identical game is
// warmed up the same way and is the one timed.
void BM_LevelVsBareBullet(benchmark::State& state) {
  int extra = static_cast<int>(state.range(0));
  std::unique_ptr<BareLevelWorld> bare, tuned;
  std::vector<btTransform> poses;
  size_t perFrame = 0;
  {
    LevelGame recorder({.extraTraffic = extra, .render = false, .backend = nullptr});
    for (int i = 0; i < kWarmupFrames; ++i) recorder.Frame();
    bare = std::make_unique<BareLevelWorld>(recorder.systems.physics, false);
    tuned = std::make_unique<BareLevelWorld>(recorder.systems.physics, true);
    auto kinematics = BareLevelWorld::KinematicsOf(recorder.systems.physics);
    perFrame = kinematics.size();
    for (int i = 0; i < kFrames; ++i) {
      recorder.Frame();
      BareLevelWorld::Record(kinematics, poses);
    }
  }
  LevelGame game({.extraTraffic = extra, .render = false, .backend = nullptr});
  for (int i = 0; i < kWarmupFrames; ++i) game.Frame();
  std::vector<double> engineUs, bareUs, tunedUs;
  int stepsBefore = game.counter.steps;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      int first = round * kFramesPerRound;
      for (int i = 0; i < kFramesPerRound; ++i) engineUs.push_back(Micros([&] { game.Frame(); }));
      for (int i = 0; i < kFramesPerRound; ++i) {
        const btTransform* at = poses.data() + perFrame * static_cast<size_t>(first + i);
        bareUs.push_back(Micros([&] { bare->Frame(at); }));
      }
      for (int i = 0; i < kFramesPerRound; ++i) {
        const btTransform* at = poses.data() + perFrame * static_cast<size_t>(first + i);
        tunedUs.push_back(Micros([&] { tuned->Frame(at); }));
      }
    }
    state.SetIterationTime(Median(engineUs) * 1e-6);
  }
  int n = game.trafficCount();
  auto& m = medians[n];
  m["engine"] = Median(engineUs);
  m["bullet"] = Median(bareUs);
  m["tuned"] = Median(tunedUs);
  state.counters["traffic"] = n;
  state.counters["engine_us"] = m["engine"];
  state.counters["bullet_us"] = m["bullet"];
  state.counters["tuned_us"] = m["tuned"];
  state.counters["ratio"] = m["engine"] / m["bullet"];
  state.counters["objects"] = bare->objects();
  state.counters["bare_rays_per_frame"] = static_cast<double>(bare->rays()) / kFrames;
  // Every timed frame must have stepped the world once (no dialog slowed the game down).
  state.counters["steps_per_frame"] = static_cast<double>(game.counter.steps - stepsBefore) / kFrames;
}
BENCHMARK(BM_LevelVsBareBullet)->Arg(10)->Arg(50)->Arg(200)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
