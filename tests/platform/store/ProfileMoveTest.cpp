// The profile moves from its old place to the new one whole, and never over a newer one.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "RawSqlite.h"
#include "TempDir.h"
#include "platform/store/ProfileMove.h"

namespace hw {
namespace {

namespace fs = std::filesystem;

// A profile holding coins = `coins`, left as a killed game leaves it: the last save only in the
// write-ahead log beside the file, not yet folded into it.
void KilledGameProfile(const fs::path& at, int coins) {
  const fs::path work = at.string() + ".work";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(work.c_str(), &db), SQLITE_OK);
  std::string sql = "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                    "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;"
                    "INSERT INTO profile VALUES ('coins', 'int', " + std::to_string(coins) + ");";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  // Copied while the connection is open: what the disk holds the instant the game dies.
  fs::copy_file(work, at);
  fs::copy_file(work.string() + "-wal", at.string() + "-wal");
  ASSERT_GT(fs::file_size(at.string() + "-wal"), 0u);
  sqlite3_close(db);
  fs::remove(work);
}

std::string Coins(const fs::path& file) {
  auto rows = test::RawQuery(file, "SELECT value FROM profile WHERE key = 'coins'");
  return rows.empty() ? "none" : rows.front();
}

TEST(ProfileMove, MovesWholeOnlyWhenTheNewPlaceIsEmpty) {
  struct Case {
    const char* what;
    bool oldOne, newOne;
    bool sameFile;
    const char* expectNew;  // coins read at the new place afterwards
    const char* expectOld;  // coins left at the old place
    const char* note;
  } cases[] = {
      {"only the old one", true, false, false, "42", "none", "moved"},
      {"both: the new one wins", true, true, false, "7", "42", "kept"},
      {"the same file under two names", true, false, true, "42", "42", ""},
      {"nothing at the old place", false, false, false, "none", "none", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const fs::path from = dir / "share/haulway/profile.db";
    fs::create_directories(from.parent_path());
    const fs::path to = c.sameFile ? dir.path() / "share/./haulway/profile.db" : dir / "pref/haulway/profile.db";
    if (c.oldOne) KilledGameProfile(from, 42);
    if (c.newOne) {
      fs::create_directories(to.parent_path());
      KilledGameProfile(to, 7);
    }
    std::string note;
    fs::path use = MoveOldProfile(from, to, note);
    EXPECT_EQ(use, to);
    EXPECT_NE(note.find(c.note), std::string::npos) << note;
    if (!c.sameFile) {
      EXPECT_EQ(fs::exists(to) ? Coins(to) : "none", c.expectNew);
      EXPECT_EQ(fs::exists(from) ? Coins(from) : "none", c.expectOld);
      if (!c.newOne) {
        EXPECT_FALSE(fs::exists(from.string() + "-wal"));  // no journal left behind
      }
    } else {
      EXPECT_EQ(Coins(from), c.expectOld);
    }
  }
}

}  // namespace
}  // namespace hw
