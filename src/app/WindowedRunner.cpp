#include "app/WindowedRunner.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace hw {

int RunWindowed(Engine& engine, Renderer& renderer, const Options& options) {
  using clock = std::chrono::steady_clock;
  // Where vsync is refused (Xvfb, some drivers) frames are paced to about 120 per second.
  const auto minFrame = std::chrono::microseconds(8333);
  for (int frame = 0; !engine.quitRequested(); ++frame) {
    if (options.frames >= 0 && frame >= options.frames) break;
    bool last = options.frames >= 0 && frame == options.frames - 1;
    if (last && !options.screenshot.empty()) renderer.RequestScreenshot(options.screenshot);
    auto start = clock::now();
    engine.Frame();
    auto spent = clock::now() - start;
    if (spent < minFrame) std::this_thread::sleep_for(minFrame - spent);
  }
  if (!options.screenshot.empty() && options.frames >= 0 && !renderer.lastScreenshotError().empty()) {
    std::fprintf(stderr, "haulway: screenshot not written: %s\n", renderer.lastScreenshotError().c_str());
    return 1;
  }
  return 0;
}

}  // namespace hw
