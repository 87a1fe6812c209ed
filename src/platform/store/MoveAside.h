#pragma once
// Keeps a broken profile file for later inspection instead of deleting it.
#include <ctime>
#include <filesystem>

namespace hw {

// "<file>.broken-YYYYMMDD-HHMMSS" (UTC), with "-2", "-3"... when that name is taken.
std::filesystem::path BrokenFileName(const std::filesystem::path& file, std::time_t now);

// Renames `file` to a free broken-file name, and its "-wal" and "-shm" companions beside it, so a
// stale journal can never be replayed into the new profile. Returns the new name of `file`.
// Never overwrites or deletes anything; throws std::filesystem::filesystem_error when a rename fails.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::time_t now);

}  // namespace hw
