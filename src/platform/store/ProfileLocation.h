#pragma once
// Where the profile lives when the app is not told otherwise (its --profile option).
#include <filesystem>
#include <string>

namespace hw {

// $XDG_DATA_HOME/haulway/profile.db, or ~/.local/share/haulway/profile.db when XDG_DATA_HOME is
// unset, empty or not absolute: where the profile was kept before the app's data folder came
// from SDL (app/ProfileHome.h), and on Linux the same place. Empty when neither XDG_DATA_HOME nor
// HOME gives a place; never throws.
std::filesystem::path XdgProfilePath();

// The app's --profile value when given, else XdgProfilePath().
std::filesystem::path ProfilePathFor(const std::string& option);

}  // namespace hw
