#pragma once
// The shipped level scene, headless, as the game plays it: every component type registered, the
// engine systems (null render and audio backends unless one is given), a fresh in-memory profile
// that has picked `level` with truck 0 and seen the tutorials, the truck on the throttle (or the
// autopilot), and `extraTraffic` more TrafficCar prefabs spread over the level's own lanes.
#include <cstdint>
#include <memory>
#include <string>

#include "app/AutopilotSystem.h"
#include "level/RunRecorder.h"
#include "app/EngineSystems.h"
#include "platform/core/Engine.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"

namespace hw::bench {

// Counts the physics steps, so a run can show that every frame stepped the world once.
struct StepCounter final : EngineSystem {
  int steps = 0;
  void PhysicsStep(float) override { ++steps; }
};

struct LevelGameOptions {
  int level = 14;         // the level with the most content: 3 lanes, 21 hazards, 12 checkpoints
  int extraTraffic = 0;   // TrafficCar prefabs added to the level's lanes
  // Who drives the truck: the autopilot along the route (the app's --autopilot), or the throttle
  // held at `throttle` (the "Vertical" axis; 0: the truck stands at the start).
  bool autopilot = false;
  float throttle = 0.5f;
  // Off: the renderer is left out of the frame, which then holds game logic and physics only
  // (headless, it would build a draw list for the do-nothing backend).
  bool render = true;
  bool record = false;  // the run recorder keeps the run, as in the game (in memory here)
  std::unique_ptr<RenderBackend> backend;  // null: the do-nothing backend
};

class LevelGame {
 public:
  static constexpr int64_t kFrameNanos = 20'000'000;  // one 1/50 s frame: one physics step

  explicit LevelGame(LevelGameOptions options);

  // Advances the simulated clock by one frame and runs it.
  void Frame();
  int trafficCount() const { return traffic_; }
  static std::string AssetsRoot();

  MemoryProfileStore store;
  Engine engine;
  ProfileStore& useStore = UseProfileStore(engine, store);
  EngineSystems systems;
  StepCounter counter;
  std::unique_ptr<AutopilotSystem> autopilot;
  std::unique_ptr<RunRecorder> recorder;

 private:
  void AddTraffic(int count);
  int traffic_ = 0;
};

// Sets up the profile for `level` (truck 0, starting stats, tutorials seen) in `store`.
void PrepareProfile(ProfileStore& store, int level);

}  // namespace hw::bench
