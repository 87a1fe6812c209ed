#include "app/HeadlessRunner.h"

#include "platform/core/Engine.h"

namespace hw {

int RunHeadless(Engine& engine, const Options& options) {
  if (options.frames >= 0) {
    engine.RunFrames(options.frames);
  } else {
    while (!engine.quitRequested()) engine.RunFrames(1);
  }
  return 0;
}

}  // namespace hw
