/*
 * Adds three script commands that check their arguments and raise the matching AppEvent on the
 * engine; any other arguments raise nothing and are answered with a usage error.
 */
#include "app/AppEventCommands.h"

#include "app/AutomationDriver.h"
#include "platform/core/Engine.h"

namespace hw {

void AddAppEventCommands(AutomationDriver& driver, Engine& engine) {
  // Each handler keeps its own copy of this lambda, so only the engine must outlive the registered
  // commands.
  auto raise = [&engine](AppEvent event) {
    engine.RaiseAppEvent(event);
    return CommandResult::Ok();
  };
  driver.AddCommand("background", "background", [raise](const AutomationDriver::Args& a) {
    return a.empty() ? raise(AppEvent::Background) : CommandResult::Error("usage: background");
  });
  driver.AddCommand("foreground", "foreground", [raise](const AutomationDriver::Args& a) {
    return a.empty() ? raise(AppEvent::Foreground) : CommandResult::Error("usage: foreground");
  });
  driver.AddCommand("focus", "focus lost|gained", [raise](const AutomationDriver::Args& a) {
    if (a.size() == 1 && a[0] == "lost") return raise(AppEvent::FocusLost);
    if (a.size() == 1 && a[0] == "gained") return raise(AppEvent::FocusGained);
    return CommandResult::Error("usage: focus lost|gained");
  });
}

}  // namespace hw
