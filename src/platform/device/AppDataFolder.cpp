#include "platform/device/AppDataFolder.h"

#include <cstdlib>

#include <SDL.h>

namespace hw {

std::filesystem::path AppDataFolder(std::string& error) {
#ifndef __ANDROID__
  // SDL takes XDG_DATA_HOME as it stands: an empty one it reads before its first character, a
  // relative one it uses relative to the working folder. The XDG rules say to ignore both, and
  // that is what clearing it does (at start-up, before any other thread reads the environment).
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] != '/') unsetenv("XDG_DATA_HOME");
#endif
  // No organisation: SDL then gives <data folder>/haulway/, the place the profile has always had
  // on Linux, so nothing has to move there.
  char* path = SDL_GetPrefPath("", "haulway");
  if (!path) {
    error = std::string("no folder for the game's data: ") + SDL_GetError();
    return {};
  }
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder.parent_path();  // without SDL's trailing '/'
}

}  // namespace hw
