#pragma once
// The automation driver's game controller: `pad BUTTON down|up|press`, `pad-axis AXIS VALUE` and
// `pad-rumbles`. The first of them plugs in a virtual pad (SDL's virtual game controller) and makes
// SDL's pad reader the engine's pad source, so the commands go through the same reader, SDL's
// controller events and its rumble calls, as a real pad in the window.
#include <functional>

namespace hw {

class AutomationDriver;
class Engine;

void AddPadCommands(AutomationDriver& driver, Engine& engine, std::function<void(int)> runFrames);

}  // namespace hw
