#include "platform/store/MoveAside.h"

#include <cstdio>
#include <string>

namespace hw {
namespace fs = std::filesystem;

namespace {

bool Taken(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

bool AnyTaken(const fs::path& p) {
  return Taken(p) || Taken(p.string() + "-wal") || Taken(p.string() + "-shm");
}

fs::path With(const fs::path& p, const char* suffix) { return p.string() + suffix; }

}  // namespace

fs::path BrokenFileName(const fs::path& file, std::time_t now) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  std::string base = file.string() + ".broken-" + stamp;
  fs::path candidate = base;
  for (int n = 2; AnyTaken(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

fs::path KeepJournal(const fs::path& file) {
  const fs::path journal = With(file, "-wal");
  if (!Taken(journal)) return {};
  fs::path kept = With(file, ".journal-kept");
  for (int n = 2; Taken(kept); ++n) kept = With(file, (".journal-kept-" + std::to_string(n)).c_str());
  // A copy, not a link: SQLite may shorten the journal in place as well as remove it.
  std::error_code ec;
  fs::copy_file(journal, kept, ec);
  if (!ec) return kept;
  // No room for the copy (a full disk): what was written of it is of no use and holds space the
  // profile needs. The name was free, so whatever is there is this copy.
  std::error_code ignored;
  fs::remove(kept, ignored);
  return {};
}

std::vector<fs::path> EarlierJournalCopies(const fs::path& file) {
  std::vector<fs::path> found;
  const std::string base = file.filename().string() + ".journal-kept";
  std::error_code ec;
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == base || (name.starts_with(base + "-") && name.size() > base.size() + 1 &&
                         name.find_first_not_of("0123456789", base.size() + 1) == std::string::npos))
      if (it->is_regular_file(ec)) found.push_back(it->path());
  }
  return found;
}

void MoveAlong(const std::vector<fs::path>& copies, const fs::path& target) {
  int n = 1;
  for (const fs::path& copy : copies) {
    fs::path to = target.string() + "-wal-earlier-" + std::to_string(n++);
    while (Taken(to)) to = target.string() + "-wal-earlier-" + std::to_string(n++);
    fs::rename(copy, to);
  }
}

fs::path MoveAside(const fs::path& file, const fs::path& keptJournal, std::time_t now) {
  const fs::path target = BrokenFileName(file, now);
  // The main file first: when that fails nothing has moved, and the store refuses to start.
  if (Taken(file)) fs::rename(file, target);
  const fs::path journal = With(file, "-wal");
  if (!keptJournal.empty()) {
    fs::rename(keptJournal, With(target, "-wal"));
    // Whatever SQLite left of the journal in place is kept too.
    if (Taken(journal)) fs::rename(journal, With(target, "-wal-after-open"));
  } else if (Taken(journal)) {
    fs::rename(journal, With(target, "-wal"));
  }
  if (Taken(With(file, "-shm"))) fs::rename(With(file, "-shm"), With(target, "-shm"));
  return target;
}

}  // namespace hw
