// A plain run of the level scene for the figures a benchmark table does not give:
//   level_run [--level L] [--quality low|high] [--traffic N] [--frames F] [--window] [--clear-only] [--autopilot]
//             [--record] [--no-render] [--bare sweep|dbvt]
// plays F frames of 1/50 s of level L (the profile's selected level, 14 unless given; with N more
// traffic cars) at the high graphics quality unless told, then prints the median frame
// time, the draw calls of the last frame, the physics work per frame (rays, leaves reached, exact
// ray tests, pairs) and the process's peak and current resident memory. --bare plays the same
// frames in bare Bullet instead (see BareLevelWorld.h): the level's world copied after the
// warm-up, with the poses the engine gave its kinematic objects and its truck.
// Under valgrind --tool=callgrind --instr-atstart=no only the F frames are counted (the warm-up
// and the load are not). --window draws into an SDL window (run under xvfb-run -a); --clear-only
// draws a scene with nothing but a camera, for a clear-and-swap frame beside the level's.
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "BareLevelWorld.h"
#include "LevelGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"

namespace {

struct Args {
  int level = 14;
  int traffic = 0;
  int frames = 500;
  int warmup = 50;
  bool window = false;
  bool clearOnly = false;
  bool autopilot = false;
  bool record = false;
  bool render = true;
  bool low = false;  // the low graphics quality
  std::string bare;  // "", "sweep" or "dbvt"
};

Args Parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string s = argv[i];
    auto value = [&] {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "level_run: %s needs a value\n", s.c_str());
        std::exit(2);
      }
      return std::atoi(argv[++i]);
    };
    if (s == "--level") a.level = value();
    else if (s == "--traffic") a.traffic = value();
    else if (s == "--quality" && i + 1 < argc && (std::string(argv[i + 1]) == "low" || std::string(argv[i + 1]) == "high"))
      a.low = std::string(argv[++i]) == "low";
    else if (s == "--frames") a.frames = value();
    else if (s == "--warmup") a.warmup = value();
    else if (s == "--window") a.window = true;
    else if (s == "--clear-only") a.clearOnly = true;
    else if (s == "--autopilot") a.autopilot = true;
    else if (s == "--record") a.record = true;
    else if (s == "--no-render") a.render = false;
    else if (s == "--bare" && i + 1 < argc && (std::string(argv[i + 1]) == "sweep" || std::string(argv[i + 1]) == "dbvt"))
      a.bare = argv[++i];
    else {
      std::fprintf(stderr, "usage: level_run [--level L] [--quality low|high] [--traffic N] [--frames F] [--warmup W] [--window] [--clear-only] [--autopilot] [--record] "
                           "[--no-render] [--bare sweep|dbvt]\n");
      std::exit(2);
    }
  }
  return a;
}

// "VmHWM" or "VmRSS" from /proc/self/status, in MiB.
double StatusMiB(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::strlen(key) + 1) / 1024.0;
  return 0;
}

std::unique_ptr<hw::RenderBackend> Window() {
  std::string error;
  hw::WindowOptions o;
  o.vsync = false;
  auto b = hw::OpenWindowBackend(o, &error);
  if (!b) {
    std::fprintf(stderr, "level_run: no window: %s\n", error.c_str());
    std::exit(1);
  }
  return b;
}

void PrintFrameTimes(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) std::printf("frame ms: median %.3f, p90 %.3f\n", ms[ms.size() / 2], ms[ms.size() * 9 / 10]);
}

// The same frames in bare Bullet: a game plays the first frame (which puts the level's bodies in its
// world), the bare world copies that world, and the game plays on to record its poses. The bare
// world replays the rest of the warm-up and then the F frames the engine's own run measures, so
// both sides count the same frames of the drive; under callgrind only the F frames are counted.
int RunBare(const Args& args) {
  using namespace hw::bench;
  std::unique_ptr<BareLevelWorld> bare;
  std::unique_ptr<PoseRecording> recording;
  int traffic = 0;
  int warmup = std::max(args.warmup - 1, 0);
  {
    LevelGame recorder({.level = args.level, .extraTraffic = args.traffic, .throttle = 0.5f, .render = false,
                        .backend = nullptr});
    recorder.Frame();
    bare = std::make_unique<BareLevelWorld>(recorder.systems.physics,
                                            args.bare == "sweep" ? BareBroadphase::AxisSweep : BareBroadphase::Dbvt);
    recording = std::make_unique<PoseRecording>(recorder.systems.physics);
    for (int i = 0; i < warmup + args.frames; ++i) {
      recording->BeforeFrame();
      recorder.Frame();
      recording->AfterFrame();
    }
    traffic = recorder.trafficCount();
  }
  for (int i = 0; i < warmup; ++i) bare->Frame(*recording, i);
  LevelWork before = bare->work();
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(args.frames));
  CALLGRIND_ZERO_STATS;
  CALLGRIND_START_INSTRUMENTATION;
  for (int i = warmup; i < warmup + args.frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    bare->Frame(*recording, i);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    CALLGRIND_STOP_INSTRUMENTATION;
    bare->CountPairs();
    CALLGRIND_START_INSTRUMENTATION;
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  CALLGRIND_DUMP_STATS_AT("measured frames");
  std::printf("scene level %d, traffic %d, frames %d, bare Bullet (%s), %d objects\n", args.level, traffic, args.frames,
              NameOf(args.bare == "sweep" ? BareBroadphase::AxisSweep : BareBroadphase::Dbvt), bare->objects());
  PrintFrameTimes(std::move(ms));
  LevelWork w = bare->work() - before;
  std::printf("%s\n", w.Line("bare Bullet").c_str());
  std::printf("VmHWM %.1f MiB, VmRSS %.1f MiB\n", StatusMiB("VmHWM:"), StatusMiB("VmRSS:"));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Args args = Parse(argc, argv);
  hw::Debug::SetStderr(false);
  if (!args.bare.empty()) return RunBare(args);
  hw::bench::LevelGameOptions options;
  options.level = args.level;
  options.extraTraffic = args.traffic;
  options.autopilot = args.autopilot;
  options.record = args.record;
  options.render = args.render;
  if (args.window) options.backend = Window();
  hw::bench::LevelGame game(std::move(options));
  game.systems.renderer.SetQuality(args.low ? hw::RenderQuality::Low() : hw::RenderQuality::High());
  if (args.clearOnly) {
    // The same engine and backends with the level gone: one camera clearing the screen.
    for (auto& root : game.engine.roots()) game.engine.Destroy(root.get());
    game.Frame();
    game.engine.CreateObject("Camera")->AddComponent<hw::Camera>();
  }
  for (int i = 0; i < args.warmup; ++i) game.Frame();
  int steps = game.counter.steps;
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(args.frames));
  hw::bench::LevelWork work, before;
  hw::bench::ReadEngineRays(game.systems.physics, before);
  CALLGRIND_ZERO_STATS;
  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < args.frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    game.Frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    CALLGRIND_STOP_INSTRUMENTATION;
    hw::bench::CountEnginePairs(game.systems.physics, work);
    CALLGRIND_START_INSTRUMENTATION;
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  CALLGRIND_DUMP_STATS_AT("measured frames");
  hw::bench::ReadEngineRays(game.systems.physics, work);
  work.rays -= before.rays;
  work.reached -= before.reached;
  work.exactTests -= before.exactTests;
  const hw::FrameStats& stats = game.systems.renderer.lastFrameStats();
  if (args.clearOnly)
    std::printf("scene clear-only, frames %d, %s\n", args.frames, args.window ? "window" : "headless");
  else
    std::printf("scene level %d, %s quality, traffic %d, frames %d, physics steps %d, %s\n", args.level,
                args.low ? "low" : "high", game.trafficCount(), args.frames,
                game.counter.steps - steps, args.window ? "window" : "headless");
  PrintFrameTimes(std::move(ms));
  std::printf("%s\n", work.Line("engine").c_str());
  std::printf("draw calls %d, items drawn %d, culled %d, overlay quads %d, vertices %lld\n", stats.drawCalls,
              stats.itemsDrawn, stats.itemsCulled, stats.overlayQuads, static_cast<long long>(stats.vertices));
  std::printf("VmHWM %.1f MiB, VmRSS %.1f MiB\n", StatusMiB("VmHWM:"), StatusMiB("VmRSS:"));
  return 0;
}
