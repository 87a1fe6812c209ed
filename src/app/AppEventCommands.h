#pragma once
// The automation driver's `background`, `foreground` and `focus lost|gained`: the app leaving the
// screen and coming back, or its window losing and taking the focus, raised on the engine exactly
// as the window's event watch raises them (platform/device/SdlAppEvents.h).
namespace hw {

class AutomationDriver;
class Engine;

void AddAppEventCommands(AutomationDriver& driver, Engine& engine);

}  // namespace hw
