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

fs::path MoveAside(const fs::path& file, std::time_t now) {
  fs::path target = BrokenFileName(file, now);
  // The main file first: when that fails nothing has moved, and the store refuses to start.
  if (Taken(file)) fs::rename(file, target);
  for (const char* companion : {"-wal", "-shm"}) {
    fs::path from = file.string() + companion;
    if (Taken(from)) fs::rename(from, target.string() + companion);
  }
  return target;
}

}  // namespace hw
