#pragma once
// The app's own folder for what it keeps (the profile): SDL's preference path, the XDG data
// folder on Linux ($XDG_DATA_HOME/haulway, else ~/.local/share/haulway) and the app's internal
// storage on Android.
#include <filesystem>
#include <string>

namespace hw {

// The folder, created if missing; empty with `error` set when the system gives none (on Linux:
// neither XDG_DATA_HOME nor HOME is set). Never throws.
std::filesystem::path AppDataFolder(std::string& error);

}  // namespace hw
