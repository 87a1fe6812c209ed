#pragma once
// The game's files for this run.
#include <memory>
#include <string>

#include "platform/core/AssetFiles.h"

namespace hw {

// Read through SDL, so from inside the APK on a phone: the --assets folder when given, else the
// one beside the program. Null with `error` set when the font every text is drawn in is not
// there or does not open: the game stops with that message rather than showing screens without
// a word on them.
std::unique_ptr<AssetFiles> OpenGameAssets(const std::string& folderOption, std::string& error);

}  // namespace hw
