/*
 * Runs the frame loop on the real clock, with an optional frame budget and an optional picture of
 * the last frame. The screenshot is requested before its frame and the renderer's error is read
 * after the loop, so a missing picture can still turn into exit code 1.
 */
#include "app/WindowedRunner.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace hw {

int RunWindowed(Engine& engine, Renderer& renderer, const Options& options,
                const std::function<void()>& afterFirstFrame) {
  using clock = std::chrono::steady_clock;
  // Where vsync is refused (Xvfb, some drivers) frames are paced to about 120 per second.
  const auto minFrame = std::chrono::microseconds(8333);
  // A screenshot needs a frame drawn: --frames 0 draws one.
  const int frames = options.frames == 0 && !options.screenshot.empty() ? 1 : options.frames;
  // Says only that the chosen frame was run; whether the file came out is the renderer's error to
  // tell.
  bool written = false;
  for (int frame = 0; !engine.quitRequested(); ++frame) {
    if (frames >= 0 && frame >= frames) break;
    // With a budget of 3, frames 0, 1 and 2 run and 2 is the last. A negative budget has no last
    // frame.
    bool last = frames >= 0 && frame == frames - 1;
    if (last && !options.screenshot.empty()) renderer.RequestScreenshot(options.screenshot);
    auto start = clock::now();
    engine.Frame();  // ends with the buffer swap
    if (options.logFrames) std::fprintf(stderr, "frame %d on screen\n", frame);
    if (frame == 0 && afterFirstFrame) afterFirstFrame();
    auto spent = clock::now() - start;
    // A frame that took 5 ms sleeps about 3.3 ms more; one already slowed by vsync does not sleep.
    if (spent < minFrame) std::this_thread::sleep_for(minFrame - spent);
    written = written || (last && !options.screenshot.empty());
  }
  if (!options.screenshot.empty()) {
    if (!written) {
      std::fprintf(stderr, "haulway: screenshot not written: %s\n",
                   frames < 0 ? "--frames N says which frame to take" : "the game ended before that frame");
      return 1;
    }
    if (!renderer.lastScreenshotError().empty()) {
      std::fprintf(stderr, "haulway: screenshot not written: %s\n", renderer.lastScreenshotError().c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace hw
