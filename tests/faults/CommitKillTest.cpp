// A player action is saved whole or not at all. The game plays a fixed run of actions (a new
// player's garage, an upgrade of each stat, a truck purchase, a social reward, a level finish) and
// is killed with SIGKILL right after its first profile commit, then, on a new profile, right after
// its second, and so on until a run ends by itself. After every kill the profile must hold each
// action entirely or not at all.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "faults/PlayedActions.h"
#include "faults/ProfileFiles.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteProfileStore.h"
#include "profile/ProfileKeys.h"

extern char** environ;

namespace hw {
namespace {

namespace fs = std::filesystem;

// Far more commits than the run makes: a run that never ends by itself is a broken test.
constexpr int kMostCommits = 40;

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += "\n  " + l;
  return s;
}

// The player on `file`, killed after commit `killAfter` (0: never). Returns the wait status.
int Play(const fs::path& file, int killAfter) {
  std::vector<std::string> env;
  std::string preload = HAULWAY_KILL_SHIM, asan = "verify_asan_link_order=0";
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.starts_with("LD_PRELOAD=")) preload += ":" + v.substr(11);
    else if (v.starts_with("ASAN_OPTIONS=")) asan = v.substr(13) + ":" + asan;
    else if (!v.starts_with("HAULWAY_KILL_AFTER_COMMIT=")) env.push_back(v);
  }
  env.push_back("LD_PRELOAD=" + preload);
  // The sanitizer runtime would insist on being loaded before the shim.
  env.push_back("ASAN_OPTIONS=" + asan);
  env.push_back("HAULWAY_KILL_AFTER_COMMIT=" + std::to_string(killAfter));
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string program = HAULWAY_ACTION_PLAYER, profile = file.string();
  char* argv[] = {program.data(), profile.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(CommitKill, EveryActionIsWholeAfterAKillRightAfterEachCommit) {
  const test::Economy economy = test::Economy::OfShippedScenes();
  test::ProfileDir dir;
  const fs::path file = dir / "profile.db";
  int kills = 0, lastHeld = 0;
  bool ended = false;
  for (int n = 1; n <= kMostCommits && !ended; ++n) {
    SCOPED_TRACE("killed after commit " + std::to_string(n));
    dir.RemoveProfiles();
    const int status = Play(file, n);
    ASSERT_NE(status, -1) << "cannot start " << HAULWAY_ACTION_PLAYER;
    ended = WIFEXITED(status);
    if (ended) ASSERT_EQ(WEXITSTATUS(status), 0) << "the run could not be played";
    else ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    kills += !ended;

    EXPECT_EQ(test::IntegrityCheck(file), "ok");
    SqliteProfileStore store(file);
    EXPECT_TRUE(store.movedAside().empty());
    const std::vector<std::string> problems = test::WholenessProblems(store, economy);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    // Each kill comes one commit later, so the run never holds less than before.
    const int held = test::ActionsHeld(store);
    EXPECT_GE(held, lastHeld);
    lastHeld = held;
    if (HasFailure()) return;
  }
  ASSERT_TRUE(ended) << "the run did not end within " << kMostCommits << " commits";
  // New garage, grant, three upgrades, the truck, the reward, the finish: all held at the end, and
  // each of those commits was a kill moment on the way.
  EXPECT_EQ(lastHeld, 8);
  EXPECT_GE(kills, 8);
  std::printf("[ commit kill ] %d kills, one after each commit of the run\n", kills);
}

}  // namespace
}  // namespace hw
