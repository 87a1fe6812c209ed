#pragma once
// Looks into a profile file behind the store's back, with SQLite itself.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hw::test {

// Every row of the first column of `sql`, as text; {"error: ..."} when the query fails.
inline std::vector<std::string> RawQuery(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
  while (s && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    rows.emplace_back(t ? t : "NULL");
  }
  if (rc != SQLITE_DONE) rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

}  // namespace hw::test
