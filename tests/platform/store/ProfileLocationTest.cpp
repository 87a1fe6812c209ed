/*
 * Pins down which profile path comes out of XDG_DATA_HOME and HOME, and when a path given as an
 * option takes precedence. Both tests set the variables through EnvVar objects and ask for the
 * path while those objects are alive, since the environment is shared by the whole process. Their
 * destructors put the old values back, so no case sees the settings of the one before.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/ProfileLocation.h"
#include "platform/store/ProfileStoreError.h"

namespace hw {
namespace {

// Sets (or unsets) an environment variable for one test and puts it back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied into a string because the setenv or unsetenv below may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable was unset, which is not the same as set to "": the destructor then
  // unsets it again.
  std::optional<std::string> old_;
};

struct LocationCase {
  const char* xdg;
  const char* home;
  const char* expected;  // null: no place at all
};

TEST(ProfileLocation, FollowsTheXdgDataFolderThenHomeAndNeverThrows) {
  const LocationCase cases[] = {
      {"/data/me", "/home/me", "/data/me/haulway/profile.db"},
      {nullptr, "/home/me", "/home/me/.local/share/haulway/profile.db"},
      {"", "/home/me", "/home/me/.local/share/haulway/profile.db"},
      {"relative/data", "/home/me", "/home/me/.local/share/haulway/profile.db"},  // only absolute counts
      {"/data/me", nullptr, "/data/me/haulway/profile.db"},
      {nullptr, nullptr, nullptr},
      {"", "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") + " HOME=" + (c.home ? c.home : "(unset)"));
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    if (c.expected)
      EXPECT_EQ(XdgProfilePath().string(), c.expected);
    else
      EXPECT_TRUE(XdgProfilePath().empty());  // no place, and no throw
  }
}

TEST(ProfileLocation, TheOptionWinsOverTheDefault) {
  EnvVar xdg("XDG_DATA_HOME", "/data/me");
  EXPECT_EQ(ProfilePathFor("/tmp/p.db").string(), "/tmp/p.db");
  EXPECT_EQ(ProfilePathFor("").string(), "/data/me/haulway/profile.db");
}

}  // namespace
}  // namespace hw
