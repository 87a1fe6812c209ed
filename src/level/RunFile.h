#pragma once
// Run recordings on disk: "runs/level_<n>_last.hwrun" and "level_<n>_best.hwrun" beside the
// profile. Reading takes only a regular file, opened without blocking (a FIFO or a device never
// holds the game up), of at most RunLimits::kMaxBytes; every error names the file and the field.
#include <filesystem>
#include <string>

#include "level/RunRecording.h"

namespace hw {

std::filesystem::path LastRunFile(const std::filesystem::path& folder, int level);
std::filesystem::path BestRunFile(const std::filesystem::path& folder, int level);

bool ReadRunFile(const std::filesystem::path& file, RunRecording& out, std::string& error);
// Written whole or not at all (through a file beside it, then renamed over).
bool WriteRunFile(const std::filesystem::path& file, const RunRecording& run, std::string& error);

}  // namespace hw
