#include "app/SoakRunner.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/AutopilotSystem.h"
#include "level/CheckpointController.h"
#include "level/GameUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/EngineProfileStore.h"

namespace hw {
namespace {

constexpr int kLevels = 15;
constexpr int kTrucks = 5;

enum class RunEnd { Finished, Crashed, TimedOut, NoLevel };

bool Showing(const Ref<GameObject>& dialog) { return dialog && dialog->activeSelf(); }

// Drives the level scene until a finish or crash dialog comes up or the budget is spent.
RunEnd PlayLevel(Engine& engine, double budgetSeconds) {
  const double start = engine.time().realtimeSinceStartup();
  while (engine.time().realtimeSinceStartup() - start < budgetSeconds && !engine.quitRequested()) {
    engine.RunFrames(30);
    GameUI* hud = GameUI::instance(engine);
    if (!hud || !CheckpointController::instance(engine)) return RunEnd::NoLevel;
    if (Showing(hud->finish_dialog) || Showing(hud->finish_game_dialog)) return RunEnd::Finished;
    if (Showing(hud->crash_dialog)) return RunEnd::Crashed;
  }
  return RunEnd::TimedOut;
}

// Loads a scene at the end of a frame, as a button would, and lets it start.
bool Enter(Engine& engine, const char* scene) {
  engine.LoadScene(scene);
  engine.RunFrames(2);
  return engine.sceneName() == scene;
}

}  // namespace

int64_t ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
  return -1;
}

int RunSoak(Engine& engine, const SoakSettings& s) {
  // The autopilot drives; the soak itself leaves the dialogs, so each run is one level.
  AutopilotSystem pilot(engine, {.keepGoing = false});
  // The garage writes a new profile's defaults (every truck's stats); the soak owns every truck.
  if (!Enter(engine, "Garage")) {
    std::fprintf(stderr, "soak: the garage did not load\n");
    return 1;
  }
  ProfileStore& store = ProfileStoreOf(engine);
  for (int i = 0; i < kLevels; ++i) store.SetInt("tutorial_" + std::to_string(i), 1);

  int finished = 0, crashed = 0, timedOut = 0, failed = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  for (int run = 1; run <= s.runs && !engine.quitRequested(); ++run) {
    // Level by level, and a new truck every full round of levels.
    const int level = (run - 1) % kLevels;
    const int truck = ((run - 1) / kLevels) % kTrucks;
    store.SetInt("selected_level", level);
    store.SetInt("selected_vehicle", truck);
    RunEnd end = Enter(engine, "Scene") ? PlayLevel(engine, s.runSeconds) : RunEnd::NoLevel;
    switch (end) {
      case RunEnd::Finished: ++finished; break;
      case RunEnd::Crashed: ++crashed; break;
      case RunEnd::TimedOut: ++timedOut; break;
      case RunEnd::NoLevel: ++failed; break;
    }
    if (end != RunEnd::Finished) {
      const CheckpointController* route = CheckpointController::instance(engine);
      const char* what = end == RunEnd::NoLevel ? "did not start" : end == RunEnd::Crashed ? "crashed" : "timed out";
      std::fprintf(stderr, "soak: run %d (level %d, truck %d) %s at checkpoint %d of %d\n", run, level, truck, what,
                   route ? route->counter : -1, route ? static_cast<int>(route->checkpoints().size()) : -1);
    }
    // Back out of the level, as the dialogs' buttons lead away from it.
    if (!Enter(engine, "SelectLevel")) ++failed;
    if (run % s.reportEvery == 0 || run == s.runs) {
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      std::printf(
          "soak: run %d rss_kb %lld heap_kb %lld finished %d crashed %d timed_out %d failed %d wall_s %.1f runs_per_s "
          "%.2f\n",
          run, static_cast<long long>(ResidentKilobytes()), static_cast<long long>(mallinfo2().uordblks / 1024),
          finished, crashed, timedOut, failed, wall, wall > 0 ? run / wall : 0.0);
      std::fflush(stdout);
    }
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace hw
