/*
 * Climbs from the program's folder towards the root until it meets a folder of scenes.
 */
#include "platform/device/AssetsFolder.h"

#include <filesystem>

#include <SDL.h>

namespace hw {

std::string DefaultAssetsFolder() {
#ifdef __ANDROID__
  return "";
#else
  namespace fs = std::filesystem;
  char* base = SDL_GetBasePath();  // the program's folder, with a trailing '/'
  if (!base) return "assets";
  fs::path dir = fs::path(base).parent_path();
  SDL_free(base);
  std::error_code ec;
  for (; !dir.empty(); dir = dir.parent_path()) {
    for (fs::path candidate : {dir / "share" / "haulway", dir / "assets"})
      if (fs::is_directory(candidate / "scenes", ec)) return candidate.string();
    // The parent of "/" is "/" again, so without this stop the climb would never end.
    if (dir == dir.root_path()) break;
  }
  return "assets";
#endif
}

}  // namespace hw
