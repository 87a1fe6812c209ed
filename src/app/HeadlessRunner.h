#pragma once
#include "app/Options.h"

namespace hw {
class Engine;
// Runs frames on the simulated clock until the frame budget is spent or the game quits.
int RunHeadless(Engine& engine, const Options& options);
}  // namespace hw
