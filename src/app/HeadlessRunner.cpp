/*
 * Runs the engine for a frame budget, or until quit when the budget is negative.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace hw {

int RunHeadless(Engine& engine, Renderer& renderer, const Options& options) {
  if (options.frames < 0) {
    while (!engine.quitRequested()) engine.RunFrames(1);
    return 0;
  }
  if (options.screenshot.empty()) {
    engine.RunFrames(options.frames);
    return 0;
  }
  // With 10 frames, nine run first and the tenth is captured; 0 and 1 both run just the captured
  // frame.
  engine.RunFrames(options.frames > 0 ? options.frames - 1 : 0);
  renderer.RequestScreenshot(options.screenshot);
  engine.RunFrames(1);
  if (!renderer.lastScreenshotError().empty()) {
    std::fprintf(stderr, "haulway: screenshot not written: %s\n", renderer.lastScreenshotError().c_str());
    return 1;
  }
  return 0;
}

}  // namespace hw
