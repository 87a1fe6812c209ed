/*
 * Runs an automation script from a file or standard input against the engine and turns the outcome
 * into an exit code. Every command group is registered on one local driver before the script is
 * read, and the driver then carries out the lines through the frame-running callbacks it was
 * given. The driver and its handlers end with this function, while the engine and the systems they
 * refer to belong to the caller.
 */
#include "app/ScriptRunner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/AppEventCommands.h"
#include "app/AppServices.h"
#include "app/AutomationDriver.h"
#include "app/AutopilotCommand.h"
#include "app/ContextLossCommand.h"
#include "app/PadCommands.h"
#include "app/PhoneCommands.h"
#include "app/UiCommands.h"
#include "platform/core/Engine.h"

namespace hw {

namespace {

// Opens the script file; false with `why` when it is not a readable file (missing, a folder).
bool OpenScript(const std::string& path, std::ifstream& in, std::string& why) {
  std::error_code ec;
  // Tested first because opening a directory as a stream can succeed on Linux and fail only on
  // reading. With `ec` a missing path doesn't throw; it falls through to the open below.
  if (std::filesystem::is_directory(path, ec)) {
    why = "it is a directory";
    return false;
  }
  in.open(path);
  if (!in) {
    // A stream need not set errno when it fails to open, so zero is reported as a missing file.
    why = std::strerror(errno ? errno : ENOENT);
    return false;
  }
  return true;
}

}  // namespace

int RunScript(Engine& engine, AppServices& services, UiSystem& ui, Renderer& renderer,
              std::unique_ptr<AutopilotSystem>& autopilot, const Options& options) {
  const std::string& script = options.script;
  auto runFrames = [&engine](int n) { engine.RunFrames(n); };
  AutomationDriver driver(engine, {runFrames, [&engine](double s) { engine.RunFor(s); }});
  services.AddDriverCommands(driver);
  AddUiCommands(driver, engine, ui, renderer, runFrames);
  AddAutopilotCommand(driver, engine, autopilot);
  AddContextLossCommand(driver, renderer);
  AddAppEventCommands(driver, engine);
  AddPadCommands(driver, engine, runFrames);
  // Two copies give both cut-outs whichever way the run was started, so the script can switch
  // either way.
  Options phone = options, desk = options;
  phone.phone = true;
  desk.phone = false;
  AddPhoneCommands(driver, engine, ui, SafeAreaFor(phone), SafeAreaFor(desk));
  const bool fromStdin = script == "-";
  std::ifstream file;
  if (!fromStdin) {
    std::string why;
    if (!OpenScript(script, file, why)) {
      std::fprintf(stderr, "haulway: cannot read script %s: %s\n", script.c_str(), why.c_str());
      return 1;
    }
  }
  const int errors = driver.Run(fromStdin ? std::cin : file, std::cout, !fromStdin);
  // A failure of the whole run outranks command errors: it returns 1 even when some commands had
  // also answered errors.
  if (!driver.failure().empty()) {
    std::fprintf(stderr, "haulway: script %s failed: %s\n", fromStdin ? "on standard input" : script.c_str(),
                 driver.failure().c_str());
    return 1;
  }
  return errors == 0 ? 0 : 2;
}

}  // namespace hw
