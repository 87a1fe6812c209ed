#pragma once
#include "app/Options.h"

namespace hw {
class Engine;
class Renderer;
// Runs frames on the real clock until the window closes, the game quits or the frame budget is
// spent; with --screenshot the last frame is written to the file.
int RunWindowed(Engine& engine, Renderer& renderer, const Options& options);
}  // namespace hw
