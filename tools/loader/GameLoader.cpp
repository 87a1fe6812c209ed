// haulway_loader: starts the game library the way SDL's Java activity does on a phone. It opens
// the shared library with dlopen, looks up SDL_main and calls it with "app_process" as the
// program's name and this program's arguments after it, then exits with what SDL_main returned.
// Built only with HAULWAY_GAME_SHARED; the library's path is fixed at build time, or given in
// HAULWAY_GAME_LIBRARY.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  const char* library = std::getenv("HAULWAY_GAME_LIBRARY");
  if (!library) library = HAULWAY_GAME_LIBRARY_PATH;
  // SDL opens the library with RTLD_GLOBAL, so symbols it exports are visible to later libraries.
  void* handle = dlopen(library, RTLD_NOW | RTLD_GLOBAL);
  if (!handle) {
    std::fprintf(stderr, "haulway_loader: cannot open %s: %s\n", library, dlerror());
    return 127;
  }
  using SdlMain = int (*)(int, char**);
  auto sdlMain = reinterpret_cast<SdlMain>(dlsym(handle, "SDL_main"));
  if (!sdlMain) {
    std::fprintf(stderr, "haulway_loader: %s has no SDL_main: %s\n", library, dlerror());
    return 127;
  }
  // SDL's argv: the Java process's name first, then the activity's arguments, then a null.
  std::vector<char*> args;
  static char processName[] = "app_process";
  args.push_back(processName);
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  const int status = sdlMain(static_cast<int>(args.size()) - 1, args.data());
  // SDL does not unload the library either: its threads and atexit handlers may still need it.
  return status;
}
