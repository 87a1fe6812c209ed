// The game library's entry point as SDL starts it on a phone: SDL's Java activity loads the library
// and calls SDL_main on its own thread with the activity's arguments. Declared here rather than
// through SDL_main.h, which would rename main() on the platforms that need it and leave this folder
// depending on SDL's headers.
#include "app/GameMain.h"

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
  hw::Options options;
  if (auto code = hw::ParseOptions(argc, argv, options)) return *code;
  options.rememberWindow = false;  // a phone's window is the whole screen, always
  return hw::RunGame(options);
}
