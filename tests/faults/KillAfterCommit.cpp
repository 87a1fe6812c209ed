// Loaded into the game with LD_PRELOAD: kills the process with SIGKILL the moment its Nth profile
// commit has returned from SQLite (N from HAULWAY_KILL_AFTER_COMMIT), so a test can stop the game
// right after each commit in turn, as a phone's system would stop it at a bad moment. A commit is
// a COMMIT statement, or a write to the profile table made in its own transaction.
#include <dlfcn.h>
#include <signal.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>

namespace {

using StepFn = int (*)(sqlite3_stmt*);

bool IsCommit(sqlite3_stmt* s) {
  if (!sqlite3_get_autocommit(sqlite3_db_handle(s))) return false;  // still inside a transaction
  const char* sql = sqlite3_sql(s);
  if (!sql) return false;
  return std::strncmp(sql, "COMMIT", 6) == 0 || std::strncmp(sql, "INSERT INTO profile", 19) == 0;
}

long KillAfter() {
  const char* v = std::getenv("HAULWAY_KILL_AFTER_COMMIT");
  return v ? std::strtol(v, nullptr, 10) : 0;
}

}  // namespace

extern "C" int sqlite3_step(sqlite3_stmt* s) {
  static StepFn real = reinterpret_cast<StepFn>(dlsym(RTLD_NEXT, "sqlite3_step"));
  static const long killAfter = KillAfter();
  static long commits = 0;
  const int rc = real(s);
  if (rc == SQLITE_DONE && killAfter > 0 && IsCommit(s) && ++commits == killAfter) raise(SIGKILL);
  return rc;
}
