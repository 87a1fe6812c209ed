#pragma once
// The automation driver's "autopilot on|off": a script hands the wheel to the autopilot for a
// stretch of a level and takes it back. Under a script the autopilot only drives; the script itself
// decides what to press when a dialog comes up. `pilot` is the run's one autopilot (also the one
// --autopilot starts); the command creates and removes it there.
#include <memory>

namespace hw {

class AutomationDriver;
class AutopilotSystem;
class Engine;

void AddAutopilotCommand(AutomationDriver& driver, Engine& engine, std::unique_ptr<AutopilotSystem>& pilot);

}  // namespace hw
