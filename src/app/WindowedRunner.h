#pragma once
#include <functional>

#include "app/Options.h"

namespace hw {
class Engine;
class Renderer;
// Runs frames on the real clock until the window closes, the game quits or the frame budget is
// spent; with --screenshot the last frame is written to the file. `afterFirstFrame` runs once the
// first frame is on screen (slow start-up work that need not delay the first picture).
int RunWindowed(Engine& engine, Renderer& renderer, const Options& options,
                const std::function<void()>& afterFirstFrame = {});
}  // namespace hw
