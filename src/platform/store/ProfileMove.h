#pragma once
// Moving a profile from where an older version of the game kept it to where it is kept now.
#include <filesystem>
#include <string>

namespace hw {

// Moves the profile at `from` to `to` when `to` holds none yet. Every committed save comes along:
// the file's write-ahead log is folded into it first, then the one file is renamed (or, across
// disks, copied beside `to` and renamed into place before the old one goes), so a kill at any
// moment leaves a whole profile at one of the two places. Never copies over a profile already at
// `to`: that one is newer and wins, and the old file stays where it is. Nothing happens when the
// two name one file or `from` does not exist. Returns the file to open: `to`, or `from` when the
// move failed (the saves stay reachable and the move is tried again next time). `note` gets a line
// for the log, empty when there was nothing to do.
std::filesystem::path MoveOldProfile(const std::filesystem::path& from, const std::filesystem::path& to,
                                     std::string& note);

}  // namespace hw
