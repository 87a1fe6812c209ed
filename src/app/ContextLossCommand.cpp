/*
 * Adds a script command that makes the render backend recreate its GL context, so a script can
 * exercise that path and see a failure as an error answer.
 */
#include "app/ContextLossCommand.h"

#include <string>

#include "app/AutomationDriver.h"
#include "platform/render/Renderer.h"

namespace hw {

void AddContextLossCommand(AutomationDriver& driver, Renderer& renderer) {
  // The handler holds the renderer by reference, so the renderer must outlive the command.
  driver.AddCommand("context-loss", "context-loss", [&renderer](const AutomationDriver::Args& a) {
    if (!a.empty()) return CommandResult::Error("usage: context-loss");
    std::string error;
    if (!renderer.backend().RecreateContext(&error)) return CommandResult::Error("no new GL context: " + error);
    return CommandResult::Ok();
  });
}

}  // namespace hw
