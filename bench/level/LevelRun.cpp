// A plain run of the level scene for the figures a benchmark table does not give:
//   level_run [--traffic N] [--frames F] [--window] [--clear-only] [--autopilot] [--no-render]
// plays F frames of 1/50 s of level 14 (with N more traffic cars), then prints the median frame
// time, the draw calls of the last frame and the process's peak and current resident memory.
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

#include "LevelGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"

namespace {

struct Args {
  int traffic = 0;
  int frames = 500;
  int warmup = 50;
  bool window = false;
  bool clearOnly = false;
  bool autopilot = false;
  bool render = true;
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
    if (s == "--traffic") a.traffic = value();
    else if (s == "--frames") a.frames = value();
    else if (s == "--warmup") a.warmup = value();
    else if (s == "--window") a.window = true;
    else if (s == "--clear-only") a.clearOnly = true;
    else if (s == "--autopilot") a.autopilot = true;
    else if (s == "--no-render") a.render = false;
    else {
      std::fprintf(stderr, "usage: level_run [--traffic N] [--frames F] [--warmup W] [--window] [--clear-only] [--autopilot] [--no-render]\n");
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

}  // namespace

int main(int argc, char** argv) {
  Args args = Parse(argc, argv);
  hw::Debug::SetStderr(false);
  hw::bench::LevelGameOptions options;
  options.extraTraffic = args.traffic;
  options.autopilot = args.autopilot;
  options.render = args.render;
  if (args.window) options.backend = Window();
  hw::bench::LevelGame game(std::move(options));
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
  CALLGRIND_ZERO_STATS;
  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < args.frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    game.Frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  CALLGRIND_DUMP_STATS_AT("measured frames");
  std::sort(ms.begin(), ms.end());
  const hw::FrameStats& stats = game.systems.renderer.lastFrameStats();
  if (args.clearOnly)
    std::printf("scene clear-only, frames %d, %s\n", args.frames, args.window ? "window" : "headless");
  else
    std::printf("scene level 14, traffic %d, frames %d, physics steps %d, %s\n", game.trafficCount(), args.frames,
                game.counter.steps - steps, args.window ? "window" : "headless");
  if (!ms.empty())
    std::printf("frame ms: median %.3f, p90 %.3f\n", ms[ms.size() / 2], ms[ms.size() * 9 / 10]);
  std::printf("draw calls %d, items drawn %d, culled %d, overlay quads %d\n", stats.drawCalls, stats.itemsDrawn,
              stats.itemsCulled, stats.overlayQuads);
  std::printf("VmHWM %.1f MiB, VmRSS %.1f MiB\n", StatusMiB("VmHWM:"), StatusMiB("VmRSS:"));
  return 0;
}
