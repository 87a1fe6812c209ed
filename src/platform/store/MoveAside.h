#pragma once
// Keeps a broken profile file for a later look instead of deleting it.
#include <ctime>
#include <filesystem>
#include <vector>

namespace hw {

// "<file>.broken-YYYYMMDD-HHMMSS" (UTC), with "-2", "-3"... when that name is taken.
std::filesystem::path BrokenFileName(const std::filesystem::path& file, std::time_t now);

// SQLite may remove a journal it cannot use when it closes a broken file, so the journal found at
// start (there is one only after the game was killed) is copied aside until
// the file has proved sound. Returns the copy's name, or empty when there was no journal (or no
// room for a copy).
std::filesystem::path KeepJournal(const std::filesystem::path& file);

// Copies KeepJournal made at an earlier start that never finished opening (the game was killed in
// between). They go where this start's own copy goes: away once the file has opened sound,
// beside the file when it is moved aside.
std::vector<std::filesystem::path> EarlierJournalCopies(const std::filesystem::path& file);

// Renames `file` to a free broken-file name and puts its journal beside it as "<that name>-wal":
// the copy from KeepJournal when there is one, else whatever journal is there; a "-shm" index goes
// along too, so nothing stale can be replayed into the new profile. Returns the new name of `file`.
// Never overwrites or deletes data; throws std::filesystem::filesystem_error when a rename fails.
std::filesystem::path MoveAside(const std::filesystem::path& file, const std::filesystem::path& keptJournal,
                                std::time_t now);

// Puts earlier journal copies beside a file moved aside to `target`, as "<target>-wal-earlier-N".
void MoveAlong(const std::vector<std::filesystem::path>& copies, const std::filesystem::path& target);

}  // namespace hw
