#pragma once
// Where the profile lives when the app is not told otherwise (its --profile option).
#include <filesystem>
#include <string>

namespace hw {

// $XDG_DATA_HOME/haulway/profile.db, or ~/.local/share/haulway/profile.db when XDG_DATA_HOME is
// unset, empty or not absolute. The folder is created when the store opens, not here.
// Throws ProfileStoreError when neither XDG_DATA_HOME nor HOME gives a place.
std::filesystem::path DefaultProfilePath();

// The app's --profile value when given, else DefaultProfilePath().
std::filesystem::path ProfilePathFor(const std::string& option);

}  // namespace hw
