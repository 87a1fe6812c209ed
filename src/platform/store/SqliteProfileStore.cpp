#include "platform/store/SqliteProfileStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <future>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MoveAside.h"
#include "platform/store/PendingChange.h"
#include "platform/store/ProfileValue.h"
#include "platform/store/detail/SqliteStatements.h"

namespace hw {
namespace fs = std::filesystem;

namespace {

// Why an open failed: the file itself is unusable (move it aside and start afresh), or the place
// is (folder, permissions, another process, the disk): a clear error, and the file stays as it is.
enum class OpenVerdict { Ok, BrokenFile, BadPlace };

struct OpenResult {
  OpenVerdict verdict = OpenVerdict::Ok;
  std::string reason;
};

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Codes that say something about the surroundings rather than about the file's content.
bool IsPlaceProblem(int rc, bool fileExisted) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_AUTH:
      return true;
    case SQLITE_CANTOPEN:
      return !fileExisted;
    default:
      return false;
  }
}

std::string Describe(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  if (db) {
    std::string detail = sqlite3_errmsg(db);
    if (!detail.empty() && detail != text) text += " (" + detail + ")";
  }
  return text;
}

SaveProblem ProblemOf(int rc) { return (rc & 0xff) == SQLITE_FULL ? SaveProblem::DiskFull : SaveProblem::CannotWrite; }

}  // namespace

struct SqliteProfileStore::Impl {
  fs::path path;
  fs::path aside;
  sqlite3* db = nullptr;
  SqliteStatements statements;
  ProfileValueMap cache;
  PendingChange change;
  bool failing = false;  // the last write failed; further failures are not logged again
  SaveProblem problem = SaveProblem::None;
  int journalFrames = 0;  // records in the journal since the last complete checkpoint
  bool foldFailing = false;  // the last checkpoint failed; said once per run of failures

  // Journal folding. The connection is serialised (SQLITE_OPEN_FULLMUTEX), so a fold may run on a
  // worker thread while the game plays: reads never touch SQLite (they come from `cache`), and a
  // save made meanwhile waits for the fold. Everything else here is the main thread's.
  struct FoldResult {
    int rc = SQLITE_OK;
    int log = 0, folded = 0;
  };
  std::future<FoldResult> background;  // a fold on the worker, until its result is taken
  int commits = 0;                     // commits so far, counted by the journal hook
  int commitsAtFold = 0;               // ... when the last fold began

  // Told of every commit with the journal's length in records. A journal that has grown this long
  // without a checkpoint between frames (nothing calls one) is folded in at once.
  static int OnJournalWritten(void* self, sqlite3* /*db*/, const char* /*schema*/, int frames) {
    auto* impl = static_cast<Impl*>(self);
    impl->journalFrames = frames;
    ++impl->commits;
    if (frames >= kBackstopJournalRecords) impl->FoldJournal();
    return SQLITE_OK;
  }
  static constexpr int kBackstopJournalRecords = 1000;

  static FoldResult Fold(sqlite3* on) {
    FoldResult r;
    r.rc = sqlite3_wal_checkpoint_v2(on, "main", SQLITE_CHECKPOINT_PASSIVE, &r.log, &r.folded);
    return r;
  }

  void Take(const FoldResult& r) {
    if (r.rc != SQLITE_OK) {
      if (!foldFailing) Debug::LogWarning(std::string("profile store: checkpoint failed: ") + sqlite3_errstr(r.rc));
      foldFailing = true;
      return;
    }
    foldFailing = false;
    // Every record folded in, and nothing saved since: the next commit starts the journal again
    // from its beginning. A commit since then has told the journal's length itself.
    if (r.folded >= r.log && commits == commitsAtFold) journalFrames = 0;
  }

  bool FoldDone() const {
    return background.valid() && background.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  void WaitForFold() {
    if (background.valid()) Take(background.get());
  }
  void CollectFold() {
    if (FoldDone()) Take(background.get());
  }

  void FoldJournal() {
    WaitForFold();
    commitsAtFold = commits;
    Take(Fold(db));
  }

  void StartFold() {
    CollectFold();
    if (background.valid()) return;  // one at a time
    commitsAtFold = commits;
    background = std::async(std::launch::async, &Impl::Fold, db);
  }

  ~Impl() { Close(); }

  void Close() {
    if (background.valid()) background.wait();
    background = {};
    statements = {};
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    cache = {};
  }

  OpenResult Failure(int rc, bool existed, const std::string& what) {
    OpenResult r;
    r.verdict = IsPlaceProblem(rc, existed) ? OpenVerdict::BadPlace : OpenVerdict::BrokenFile;
    const int primary = rc & 0xff;
    r.reason = primary == SQLITE_BUSY || primary == SQLITE_LOCKED
                   ? "another process has it open (is the game running already?)"
                   : what + ": " + Describe(db, rc);
    Close();
    return r;
  }

  OpenResult TryOpen() {
    const bool existed = Exists(path);
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return Failure(rc, existed, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    if (sqlite3_db_readonly(db, "main") == 1) {
      Close();
      return {OpenVerdict::BadPlace, "the file is read-only"};
    }
    sqlite3_busy_timeout(db, 250);

    // Exclusive before the first access: no shared-memory index, and no other process can write
    // behind the cache's back.
    // The journal is cut back to 64 KiB whenever a checkpoint has folded all of it in.
    for (const char* pragma : {"PRAGMA locking_mode = EXCLUSIVE", "PRAGMA synchronous = NORMAL",
                               "PRAGMA journal_size_limit = 65536"}) {
      rc = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return Failure(rc, existed, "cannot set up the connection");
    }
    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return Failure(rc, existed, "cannot read the file");
    if (mode != "wal") {
      Close();
      return {OpenVerdict::BadPlace, "cannot switch to a write-ahead journal (journal mode is '" + mode + "')"};
    }

    std::vector<std::string> problems;
    rc = QueryAllText(db, "PRAGMA quick_check", problems);
    if (rc != SQLITE_OK) return Failure(rc, existed, "cannot check the file");
    if (problems.size() != 1 || problems[0] != "ok") {
      Close();
      return {OpenVerdict::BrokenFile, "it fails its check: " + (problems.empty() ? "no answer" : problems[0])};
    }

    sqlite3_wal_hook(db, &Impl::OnJournalWritten, this);
    rc = sqlite3_exec(db, SqliteStatements::kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failure(rc, existed, "cannot create the profile table");
    rc = statements.Prepare(db);
    if (rc != SQLITE_OK) return Failure(rc, existed, "the profile table has an unexpected layout");
    rc = statements.LoadAll(cache);
    if (rc != SQLITE_OK) return Failure(rc, existed, "cannot read the profile");
    return {};
  }

  // A folder, a pipe or a device named as the profile is a mistake of the caller (a typo in
  // --profile), never a broken profile: it is refused as it is, not moved aside.
  void RefuseWhatIsNoFile() {
    if (path.empty()) throw ProfileStoreError("the profile path is empty");
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec) return;  // nothing there, or no folder yet: the folder's creation says what is wrong
    switch (st.type()) {
      case fs::file_type::not_found:
      case fs::file_type::regular: return;
      case fs::file_type::directory:
        throw ProfileStoreError(path.string() + " is a folder, not a profile file; name a file, such as " +
                                (path / "profile.db").string());
      default: throw ProfileStoreError(path.string() + " is not a regular file (a pipe, a device or a socket)");
    }
  }

  void Open() {
    RefuseWhatIsNoFile();
    std::error_code ec;
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
      throw ProfileStoreError("cannot create the profile folder " + folder.string() + ": " +
                              (ec ? ec.message() : "a file of that name is in the way"));
    if (access(folder.c_str(), W_OK | X_OK) != 0)
      throw ProfileStoreError("the profile folder " + folder.string() + " is not writable");

    const std::vector<fs::path> earlierCopies = EarlierJournalCopies(path);
    const fs::path keptJournal = KeepJournal(path);
    OpenResult r = TryOpen();
    if (r.verdict != OpenVerdict::BrokenFile) {
      // The file opened: a sound journal has been taken into it, a place problem left it where it
      // is. Either way the copies are not needed.
      std::error_code ignored;
      if (!keptJournal.empty()) fs::remove(keptJournal, ignored);
      for (const fs::path& copy : earlierCopies) fs::remove(copy, ignored);
    }
    if (r.verdict == OpenVerdict::BrokenFile) {
      try {
        aside = MoveAside(path, keptJournal, std::time(nullptr));
        MoveAlong(earlierCopies, aside);
      } catch (const fs::filesystem_error& e) {
        throw ProfileStoreError("the profile " + path.string() + " is broken (" + r.reason +
                                ") and cannot be moved aside: " + e.what());
      }
      Debug::LogWarning("profile store: " + path.string() + " is broken (" + r.reason + "); moved it to " +
                        aside.string() + " and started a new profile");
      r = TryOpen();
    }
    if (r.verdict != OpenVerdict::Ok) throw ProfileStoreError("cannot use the profile " + path.string() + ": " + r.reason);
  }

  bool Write(std::string_view key, const ProfileValue& v) {
    if (key.size() > static_cast<size_t>(INT_MAX)) return Refuse(key, "the key is too long");
    if (change.open()) {
      change.Write(cache, key, v);
      return true;
    }
    int rc = statements.Put(key, v);
    if (rc == SQLITE_OK) {
      cache.Put(key, v);
      Saved();
      return true;
    }
    problem = ProblemOf(rc);
    return Refuse(key, Describe(db, rc));
  }

  void Saved() {
    if (failing) Debug::LogWarning("profile store: saving works again");
    failing = false;
    problem = SaveProblem::None;
  }

  // The change's rows in one transaction. Nothing reaches SQLite before this, so a failure
  // anywhere leaves the file as it was and only the in-memory copy to put back.
  bool CommitChange() {
    if (!change.End()) return !change.spoilt();
    if (change.spoilt()) {
      change.Undo(cache);
      return false;
    }
    if (change.rows().empty()) {
      change.Clear();
      return true;
    }
    int rc = statements.Begin();
    for (size_t k = 0; rc == SQLITE_OK && k < change.rows().size(); ++k)
      rc = statements.Put(change.rows()[k].key, change.rows()[k].value);
    if (rc == SQLITE_OK) rc = statements.Commit();
    if (rc == SQLITE_OK) {
      change.Clear();
      Saved();
      return true;
    }
    const std::string why = Describe(db, rc);
    problem = ProblemOf(rc);
    if (!sqlite3_get_autocommit(db)) statements.Rollback();
    if (!failing) {
      const auto& rows = change.rows();
      std::string what = "\"" + rows[0].key + "\"";
      if (rows.size() > 1) what += " and " + std::to_string(rows.size() - 1) + " more keys of the same change";
      Debug::LogError("profile store: could not save " + what + " to " + path.string() + ": " + why +
                      "; nothing of the change is kept");
    }
    failing = true;
    change.Undo(cache);
    return false;
  }

  void AbandonChange() {
    if (change.End())
      change.Undo(cache);
    else
      change.Spoil();
  }

  // A write that did not happen: say so once per run of failures, and make the cached row match
  // the file again, whatever the failed statement left behind.
  bool Refuse(std::string_view key, const std::string& why) {
    if (change.open()) {
      // Inside a change nothing has touched the file yet; the change as a whole cannot be saved.
      Debug::LogError("profile store: could not take \"" + std::string(key) + "\" into a change: " + why);
      change.Spoil();
      return false;
    }
    if (!failing)
      Debug::LogError("profile store: could not save \"" + std::string(key) + "\" to " + path.string() + ": " + why +
                      "; it keeps its previous value");
    failing = true;
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    ProfileValue stored;
    bool found = false;
    if (statements.GetOne(key, stored, found) == SQLITE_OK) {
      if (found)
        cache.Put(key, stored);
      else
        cache.Erase(key);
    }
    return false;
  }
};

SqliteProfileStore::SqliteProfileStore(const fs::path& file) : impl_(std::make_unique<Impl>()) {
  impl_->path = file;
  impl_->Open();
}

SqliteProfileStore::~SqliteProfileStore() = default;

int32_t SqliteProfileStore::GetInt(std::string_view key, int32_t fallback) const {
  return impl_->cache.GetInt(key, fallback);
}

float SqliteProfileStore::GetFloat(std::string_view key, float fallback) const {
  return impl_->cache.GetFloat(key, fallback);
}

bool SqliteProfileStore::SetInt(std::string_view key, int32_t value) {
  return impl_->Write(key, ProfileValue::Int(value));
}

bool SqliteProfileStore::SetFloat(std::string_view key, float value) {
  // SQLite would store NaN as NULL: refuse it plainly instead.
  if (std::isnan(value)) return impl_->Refuse(key, "the value is not a number");
  return impl_->Write(key, ProfileValue::Float(value));
}

void SqliteProfileStore::BeginChange() { impl_->change.Begin(); }
bool SqliteProfileStore::CommitChange() { return impl_->CommitChange(); }
void SqliteProfileStore::AbandonChange() { impl_->AbandonChange(); }
SaveProblem SqliteProfileStore::saveProblem() const { return impl_->problem; }
int SqliteProfileStore::journalRecords() {
  impl_->CollectFold();
  return impl_->journalFrames;
}

void SqliteProfileStore::Checkpoint() { impl_->FoldJournal(); }
void SqliteProfileStore::StartCheckpoint() { impl_->StartFold(); }
void SqliteProfileStore::WaitForCheckpoint() { impl_->WaitForFold(); }

const fs::path& SqliteProfileStore::path() const { return impl_->path; }
const fs::path& SqliteProfileStore::movedAside() const { return impl_->aside; }

}  // namespace hw
