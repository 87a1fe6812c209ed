#include "platform/store/ProfileMove.h"

#include <system_error>

#include <sqlite3.h>

namespace hw {

namespace {

namespace fs = std::filesystem;

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

// Folds the write-ahead log into the database file: closing the last connection of a WAL
// database checkpoints it and removes the log. A file SQLite cannot open moves as it is; the store
// then sets it aside when it opens it.
void FoldLog(const fs::path& db) {
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
    sqlite3_exec(handle, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  sqlite3_close(handle);
}

}  // namespace

fs::path MoveOldProfile(const fs::path& from, const fs::path& to, std::string& note) {
  note.clear();
  std::error_code ec;
  if (from.empty() || !fs::is_regular_file(from, ec) || SameFile(from, to)) return to;
  if (fs::exists(to, ec)) {
    note = "profile: kept " + to.string() + "; the older " + from.string() + " is left where it is";
    return to;
  }
  auto failed = [&](const std::string& why) {
    note = "profile: cannot move " + from.string() + " to " + to.string() + " (" + why + "); playing from the old place";
    return from;
  };
  FoldLog(from);
  const fs::path log = from.string() + "-wal";
  if (fs::exists(log, ec) && fs::file_size(log, ec) > 0) return failed("its journal could not be folded in");
  fs::remove(log, ec);
  fs::remove(from.string() + "-shm", ec);
  fs::create_directories(to.parent_path(), ec);
  ec.clear();
  fs::rename(from, to, ec);
  if (ec == std::errc::cross_device_link) {
    // Another disk: a whole copy beside the new place first, renamed into place, then the old one goes.
    const fs::path partial = to.string() + ".moving";
    ec.clear();
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(partial, to, ec);
    std::error_code ignored;
    if (!ec) fs::remove(from, ignored);
    else fs::remove(partial, ignored);
  }
  if (ec) return failed(ec.message());
  note = "profile: moved " + from.string() + " to " + to.string();
  return to;
}

}  // namespace hw
