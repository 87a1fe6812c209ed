#pragma once
// Which profile file a run plays with.
#include <filesystem>
#include <string>

namespace hw {

// --profile when given; else profile.db in the app's data folder (SDL's preference path: the XDG
// data folder on Linux, internal storage on a phone), after moving there one that an older
// version of the game kept at $XDG_DATA_HOME/haulway or ~/.local/share/haulway. Empty with
// `error` set when the system gives no place at all. Never throws.
std::filesystem::path ProfileFileForRun(const std::string& option, std::string& error);

}  // namespace hw
