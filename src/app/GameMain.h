#pragma once
// The whole game, from the options on: what the desktop program's main() and the phone's SDL_main
// run. Returns the process's exit code.
#include "app/Options.h"

namespace hw {

// `argv0` is the program's own path as it was started, used to find the assets next to it.
int RunGame(const Options& options, const char* argv0);

}  // namespace hw
