#pragma once
// The whole game, from the options on: what the desktop program's main() and the phone's SDL_main
// run. Returns the process's exit code.
#include "app/Options.h"

namespace hw {

// The assets beside the program are found through SDL's base path, not the program's argv[0].
int RunGame(const Options& options);

}  // namespace hw
