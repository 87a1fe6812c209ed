// A write that has returned survives the process being killed at any instant: a child writes an
// increasing counter and reports each value once its write has returned; the parent kills it
// with SIGKILL at a moment of its choosing, then checks the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "RawSqlite.h"
#include "TempDir.h"
#include "support/ChildLines.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteProfileStore.h"

namespace hw {
namespace {

namespace fs = std::filesystem;

// The child's reports, "<n>" each; the last complete one is what it saw acknowledged.
long LastReported(const test::ChildLines& reader) {
  return reader.lines().empty() ? 0 : std::stol(reader.lines().back());
}

[[noreturn]] void WriteCounterForever(const fs::path& file, int out) {
  Debug::SetStderr(false);
  SqliteProfileStore store(file);
  for (int32_t n = 1;; ++n) {
    if (!store.SetInt("counter", n)) _exit(3);
    std::string line = std::to_string(n) + "\n";
    if (write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
  }
}

TEST(StoreDurability, EveryReturnedWriteSurvivesSigkill) {
  std::mt19937 rng(20261223);  // fixed seed: the same kill moments on every run
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::TempDir dir;
    const fs::path file = dir / "profile.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteCounterForever(file, fds[1]);
    }
    close(fds[1]);

    // Let a chosen number of writes return, then kill after a chosen pause, mid-write or not.
    const long waitFor = std::uniform_int_distribution<long>(1, 400)(rng);
    const int pauseMicros = std::uniform_int_distribution<int>(0, 3000)(rng);
    test::ChildLines reader(fds[0]);
    while (static_cast<long>(reader.lines().size()) < waitFor && reader.Pump()) {
    }
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros));
    kill(child, SIGKILL);
    while (reader.Pump()) {  // what the child reported before it died
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;
    ASSERT_GE(static_cast<long>(reader.lines().size()), waitFor);

    // The store itself takes up the journal the killed writer left behind.
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    {
      SqliteProfileStore store(file);
      EXPECT_TRUE(store.movedAside().empty());
      EXPECT_GE(store.GetInt("counter", 0), LastReported(reader));
      // A write that had not yet returned may or may not have landed, but never more than one.
      EXPECT_LE(store.GetInt("counter", 0), LastReported(reader) + 1);
    }
    EXPECT_EQ(test::RawQuery(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "only the profile itself is left";
  }
}

}  // namespace
}  // namespace hw
