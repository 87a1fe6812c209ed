#pragma once
// --script: runs an automation script (a file, or standard input for "-") on the simulated clock,
// one answer line per command on standard output. Returns 0; 1 when the run failed as a whole (the
// script cannot be read, the answers cannot be written, the game ended before the script did),
// with a line on standard error saying why; or 2 when any command answered an error.
#include <memory>
#include <string>

#include "app/Options.h"

namespace hw {

class AppServices;
class AutopilotSystem;
class Engine;
class Renderer;
class UiSystem;

// `autopilot` is the run's autopilot slot, which the script's "autopilot on|off" fills and empties;
// the script is options.script, and `phone on|off` switches to the cut-out the options give.
int RunScript(Engine& engine, AppServices& services, UiSystem& ui, Renderer& renderer,
              std::unique_ptr<AutopilotSystem>& autopilot, const Options& options);

}  // namespace hw
