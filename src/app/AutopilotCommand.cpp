/*
 * Registers the script command that creates the run's autopilot on "on" and tears it down on
 * "off". The handler keeps references, so the engine and the pilot pointer must outlive the
 * driver's use of it.
 */
#include "app/AutopilotCommand.h"

#include "app/AutomationDriver.h"
#include "app/AutopilotSystem.h"

namespace hw {

void AddAutopilotCommand(AutomationDriver& driver, Engine& engine, std::unique_ptr<AutopilotSystem>& pilot) {
  driver.AddCommand("autopilot", "autopilot on|off", [&engine, &pilot](const AutomationDriver::Args& a) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return CommandResult::Error("usage: autopilot on|off");
    if (a[0] == "on") {
      // An autopilot that already exists is kept with its own settings, so a repeated "on" changes
      // nothing.
      if (!pilot) pilot = std::make_unique<AutopilotSystem>(engine, AutopilotSystem::Settings{.keepGoing = false});
      return CommandResult::Ok("on");
    }
    if (pilot) {
      // Must come before the reset: the destructor only leaves the engine's systems and would
      // leave the Autopilot component on the truck.
      pilot->StopDriving();
      pilot.reset();
    }
    return CommandResult::Ok("off");
  });
}

}  // namespace hw
