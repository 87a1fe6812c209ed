#include "app/ScriptRunner.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/AppServices.h"
#include "app/AutomationDriver.h"
#include "app/AutopilotCommand.h"
#include "app/ContextLossCommand.h"
#include "app/UiCommands.h"
#include "platform/core/Engine.h"

namespace hw {

int RunScript(Engine& engine, AppServices& services, UiSystem& ui, Renderer& renderer,
              std::unique_ptr<AutopilotSystem>& autopilot, const std::string& script) {
  auto runFrames = [&engine](int n) { engine.RunFrames(n); };
  AutomationDriver driver(engine, {runFrames, [&engine](double s) { engine.RunFor(s); }});
  services.AddDriverCommands(driver);
  AddUiCommands(driver, engine, ui, renderer, runFrames);
  AddAutopilotCommand(driver, engine, autopilot);
  AddContextLossCommand(driver, renderer);
  int errors = 0;
  if (script == "-") {
    errors = driver.Run(std::cin, std::cout);
  } else {
    std::ifstream in(script);
    if (!in) {
      std::fprintf(stderr, "haulway: cannot read script %s\n", script.c_str());
      return 1;
    }
    errors = driver.Run(in, std::cout);
  }
  return errors == 0 ? 0 : 2;
}

}  // namespace hw
