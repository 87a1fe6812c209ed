#pragma once
// Inside the store only: it includes sqlite3.h, which nothing outside platform/store may see.
// The profile table, its prepared statements and the few queries of the open. Keys and values are
// always bound parameters, never SQL text.
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/store/ProfileValue.h"

namespace hw {

struct SqliteStatements {
  // One row per key. `value` has no declared type, so SQLite keeps an integer an integer and a
  // real a real; the checks make a row's type and its value's storage agree.
  static constexpr const char* kCreateTable =
      "CREATE TABLE IF NOT EXISTS profile ("
      " key TEXT PRIMARY KEY NOT NULL,"
      " type TEXT NOT NULL CHECK (type IN ('int', 'float')),"
      " value NOT NULL CHECK ((type = 'int' AND typeof(value) = 'integer')"
      "                    OR (type = 'float' AND typeof(value) = 'real'))"
      ") WITHOUT ROWID";
  static constexpr const char* kPutInt =
      "INSERT INTO profile (key, type, value) VALUES (?1, 'int', ?2)"
      " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
  static constexpr const char* kPutFloat =
      "INSERT INTO profile (key, type, value) VALUES (?1, 'float', ?2)"
      " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
  static constexpr const char* kGetOne = "SELECT type, value FROM profile WHERE key = ?1";
  static constexpr const char* kGetAll = "SELECT key, type, value FROM profile";
  static constexpr const char* kBegin = "BEGIN IMMEDIATE";
  static constexpr const char* kCommit = "COMMIT";
  static constexpr const char* kRollback = "ROLLBACK";

  sqlite3_stmt* putInt = nullptr;
  sqlite3_stmt* putFloat = nullptr;
  sqlite3_stmt* getOne = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;

  SqliteStatements() = default;
  SqliteStatements(SqliteStatements&& o) noexcept;
  SqliteStatements& operator=(SqliteStatements&& o) noexcept;
  ~SqliteStatements();

  int Prepare(sqlite3* db);
  // One upsert: SQLITE_OK once done. Outside Begin() .. Commit() it is its own transaction, and
  // done means committed.
  int Put(std::string_view key, const ProfileValue& v);
  // One transaction around several upserts. Prepared like the rest, so every statement that
  // commits goes through sqlite3_step.
  int Begin();
  int Commit();
  int Rollback();
  int GetOne(std::string_view key, ProfileValue& out, bool& found);
  int LoadAll(ProfileValueMap& out);

 private:
  void Finalize();
  sqlite3* db_ = nullptr;
};

// The first column of the first row as text.
int QueryText(sqlite3* db, const char* sql, std::string& out);
// The first column of every row as text.
int QueryAllText(sqlite3* db, const char* sql, std::vector<std::string>& out);

}  // namespace hw
