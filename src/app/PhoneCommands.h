#pragma once
// The automation driver's phone mode: `phone on|off` switches touch-only input (the mouse a finger,
// keys and pads nothing, Escape the back key) and the display's cut-out on and off, and
// `cutout-check` answers an error naming every shown control that reaches into the cut-out.
// The picture keeps the size the run started with.
#include <array>

namespace hw {

class AutomationDriver;
class Engine;
class UiSystem;

// `phoneCutout` is the cut-out of phone mode (left, top, right, bottom pixels), `deskCutout` the
// one without it.
void AddPhoneCommands(AutomationDriver& driver, Engine& engine, UiSystem& ui, std::array<int, 4> phoneCutout,
                      std::array<int, 4> deskCutout);

}  // namespace hw
