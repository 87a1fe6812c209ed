#pragma once
#include "app/Options.h"

namespace hw {
class Engine;
class Renderer;
// Runs frames on the simulated clock until the frame budget is spent or the game quits. With
// --screenshot the last frame is written (at least one frame is run for it).
int RunHeadless(Engine& engine, Renderer& renderer, const Options& options);
}  // namespace hw
