#pragma once
// The window's habits kept between runs: its place, size and fullscreen state, in a small JSON
// file beside the profile ("profile.window.json" beside "profile.db"). Only windowed desktop runs
// use it; headless runs and the phone never read or write it.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/RenderBackend.h"

namespace hw {

// The window file that goes with a profile file.
std::filesystem::path WindowFileFor(const std::filesystem::path& profile);

// The place kept in `file`. None when there is no file (a first run, silently) or when the file
// cannot be used; then `warning` names the file and what is wrong with it.
std::optional<WindowPlace> ReadWindowFile(const std::filesystem::path& file, std::string& warning);

// Writes through a temporary file beside it, so a crash mid-write leaves the old file whole.
bool WriteWindowFile(const std::filesystem::path& file, const WindowPlace& place, std::string& error);

}  // namespace hw
