#include "platform/store/ProfileLocation.h"

#include <cstdlib>

#include "platform/store/ProfileStoreError.h"

namespace hw {
namespace {

// Only an absolute path counts; a relative XDG_DATA_HOME is ignored, as the XDG rules say.
std::filesystem::path AbsoluteFromEnv(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return {};
  std::filesystem::path p(v);
  return p.is_absolute() ? p : std::filesystem::path{};
}

}  // namespace

std::filesystem::path XdgProfilePath() {
  std::filesystem::path base = AbsoluteFromEnv("XDG_DATA_HOME");
  if (base.empty()) {
    std::filesystem::path home = AbsoluteFromEnv("HOME");
    if (home.empty()) return {};
    base = home / ".local" / "share";
  }
  return base / "haulway" / "profile.db";
}

std::filesystem::path ProfilePathFor(const std::string& option) {
  return option.empty() ? XdgProfilePath() : std::filesystem::path(option);
}

}  // namespace hw
