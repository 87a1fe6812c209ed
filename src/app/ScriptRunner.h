#pragma once
// --script: runs an automation script (a file, or standard input for "-") on the simulated clock,
// one answer line per command on standard output. Returns 0, 1 when the script cannot be read, or 2
// when any command answered an error.
#include <string>

namespace hw {

class AppServices;
class Engine;
class Renderer;
class UiSystem;

int RunScript(Engine& engine, AppServices& services, UiSystem& ui, Renderer& renderer, const std::string& script);

}  // namespace hw
