#pragma once
// Where the game's assets are when the app is not told: inside the app package on Android; on the
// desktop the folder the build or an install put beside the program.
#include <string>

namespace hw {

// Android: "" (the package's own assets). Desktop: the first of <dir>/share/haulway (an install:
// the program in bin/ beside it) and <dir>/assets (a build: build/<preset>/assets) that holds
// scenes, for the program's folder and each folder above it; "assets" (relative to the working
// folder) when none does.
std::string DefaultAssetsFolder();

}  // namespace hw
