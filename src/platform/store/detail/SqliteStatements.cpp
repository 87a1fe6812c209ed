/*
 * Runs the profile table's SQL and converts between rows and ProfileValues. Prepare compiles the
 * six reusable statements and records the connection, so it has to succeed before Put, GetOne,
 * LoadAll or the transaction calls. Each reusable statement is bound, stepped once and reset,
 * which leaves it ready for the next call. Success comes back as SQLITE_OK and failures as
 * SQLite's own code, so callers compare against one value.
 */
#include "platform/store/detail/SqliteStatements.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace hw {
namespace {

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
void BindKey(sqlite3_stmt* s, std::string_view key) {
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key's bytes must stay
  // alive until the step is over. The old pointer stays bound after a reset, hence each use binds
  // again first.
  sqlite3_bind_text(s, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// A row whose type and value disagree reads as absent.
bool DecodeRow(sqlite3_stmt* s, int typeColumn, ProfileValue& out) {
  const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s, typeColumn));
  int storage = sqlite3_column_type(s, typeColumn + 1);
  if (!type) return false;
  if (std::strcmp(type, "int") == 0 && storage == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(s, typeColumn + 1);
    // Casting would wrap: a stored 2147483648 is reported as absent instead of turning into
    // -2147483648.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = ProfileValue::Int(static_cast<int32_t>(v));
    return true;
  }
  if (std::strcmp(type, "float") == 0 && storage == SQLITE_FLOAT) {
    out = ProfileValue::Float(static_cast<float>(sqlite3_column_double(s, typeColumn + 1)));
    return true;
  }
  return false;
}

// SQLITE_ROW counts as success because GetOne stops at its first row without stepping on to
// SQLITE_DONE.
int Done(int rc) { return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc; }

}  // namespace

SqliteStatements::SqliteStatements(SqliteStatements&& o) noexcept { *this = std::move(o); }

SqliteStatements& SqliteStatements::operator=(SqliteStatements&& o) noexcept {
  if (this != &o) {
    // Releases what this object holds before taking over the other's handles. Assigning an empty
    // object therefore finalizes everything, which Impl::Close relies on before it closes the
    // connection.
    Finalize();
    putInt = std::exchange(o.putInt, nullptr);
    putFloat = std::exchange(o.putFloat, nullptr);
    getOne = std::exchange(o.getOne, nullptr);
    begin = std::exchange(o.begin, nullptr);
    commit = std::exchange(o.commit, nullptr);
    rollback = std::exchange(o.rollback, nullptr);
    db_ = std::exchange(o.db_, nullptr);
  }
  return *this;
}

SqliteStatements::~SqliteStatements() { Finalize(); }

void SqliteStatements::Finalize() {
  // Finalizing a null statement does nothing, so this also works after a Prepare that stopped
  // halfway.
  for (sqlite3_stmt** s : {&putInt, &putFloat, &getOne, &begin, &commit, &rollback}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
}

int SqliteStatements::Prepare(sqlite3* db) {
  db_ = db;
  int rc = SQLITE_OK;
  for (auto [sql, out] : {std::pair{kPutInt, &putInt}, std::pair{kPutFloat, &putFloat}, std::pair{kGetOne, &getOne},
                          std::pair{kBegin, &begin}, std::pair{kCommit, &commit}, std::pair{kRollback, &rollback}}) {
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    // A table lacking an expected column fails here, at compile time. Statements already prepared
    // stay held until Finalize.
    if (rc != SQLITE_OK) return rc;
  }
  return rc;
}

int SqliteStatements::Put(std::string_view key, const ProfileValue& v) {
  sqlite3_stmt* put = v.type == ProfileValueType::Int ? putInt : putFloat;
  BindKey(put, key);
  if (v.type == ProfileValueType::Int)
    sqlite3_bind_int(put, 2, v.i);
  else
    sqlite3_bind_double(put, 2, static_cast<double>(v.f));
  int rc = sqlite3_step(put);
  // The result is taken from the step first; the reset ends the statement even after a failure, so
  // it can be bound again.
  sqlite3_reset(put);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

namespace {
int StepOnce(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}
}  // namespace

int SqliteStatements::Begin() { return StepOnce(begin); }
int SqliteStatements::Commit() { return StepOnce(commit); }
int SqliteStatements::Rollback() { return StepOnce(rollback); }

int SqliteStatements::GetOne(std::string_view key, ProfileValue& out, bool& found) {
  BindKey(getOne, key);
  int rc = sqlite3_step(getOne);
  // Decoding has to come before the reset, which invalidates the row. An undecodable row gives
  // found = false with SQLITE_OK, the same as a missing key.
  found = rc == SQLITE_ROW && DecodeRow(getOne, 0, out);
  sqlite3_reset(getOne);
  return Done(rc);
}

int SqliteStatements::LoadAll(ProfileValueMap& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_, kGetAll, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    int keyBytes = sqlite3_column_bytes(s, 0);
    ProfileValue v;
    // Undecodable rows are skipped without failing the load, so reads of those keys get the
    // caller's fallback.
    if (key && DecodeRow(s, 1, v)) out.Put(std::string_view(key, static_cast<size_t>(keyBytes)), v);
  }
  sqlite3_finalize(s);
  return Done(rc);
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
  std::vector<std::string> rows;
  int rc = QueryAllText(db, sql, rows);
  out = rows.empty() ? std::string() : rows[0];
  return rc;
}

int QueryAllText(sqlite3* db, const char* sql, std::vector<std::string>& out) {
  out.clear();
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // A NULL becomes an empty string, keeping one entry per row for callers that count them.
    out.emplace_back(text ? text : "");
  }
  sqlite3_finalize(s);
  return Done(rc);
}

}  // namespace hw
