// The SQLite profile store: what lasts across a restart, the file's layout, and how it behaves
// when the file, the folder or the disk is not what it should be.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "RawSqlite.h"
#include "TempDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/ProfileCheckpointSystem.h"
#include "platform/store/SqliteProfileStore.h"

namespace hw {
namespace {

namespace fs = std::filesystem;
using test::RawQuery;

class SqliteProfileStoreTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  fs::path file = dir / "profile.db";

  std::vector<fs::path> BrokenFiles() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().starts_with("profile.db.broken-")) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(SqliteProfileStoreTest, ValuesAndTypesSurviveReopening) {
  {
    SqliteProfileStore s(file);
    ASSERT_TRUE(s.SetInt("coins", 450));
    ASSERT_TRUE(s.SetFloat("vehicle_0_speed", 130.f));
    ASSERT_TRUE(s.SetInt("k", 1));
    ASSERT_TRUE(s.SetFloat("k", 0.25f));  // the last write decides the type
    ASSERT_TRUE(s.SetInt(std::string("a\0b", 3), 9));
  }
  SqliteProfileStore s(file);
  EXPECT_TRUE(s.movedAside().empty());
  EXPECT_EQ(s.GetInt("coins", 0), 450);
  EXPECT_EQ(s.GetFloat("coins", -1.f), -1.f);
  EXPECT_EQ(s.GetFloat("vehicle_0_speed", 0.f), 130.f);
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetFloat("k", 0.f), 0.25f);
  EXPECT_EQ(s.GetInt(std::string("a\0b", 3), 0), 9);
  EXPECT_EQ(s.GetInt("a", 0), 0);
}

TEST_F(SqliteProfileStoreTest, OneTypedRowPerKeyInWalMode) {
  {
    SqliteProfileStore s(file);
    for (int n = 0; n < 5; ++n) ASSERT_TRUE(s.SetInt("coins", n));
    ASSERT_TRUE(s.SetFloat("MinimapCameraHeight", 80.f));
  }
  EXPECT_EQ(RawQuery(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(RawQuery(file, "SELECT key || '=' || type || ':' || typeof(value) || ':' || value FROM profile ORDER BY key"),
            (std::vector<std::string>{"MinimapCameraHeight=float:real:80.0", "coins=int:integer:4"}));
}

TEST_F(SqliteProfileStoreTest, CreatesMissingFolders) {
  fs::path deep = dir / "a/b/c/profile.db";
  SqliteProfileStore s(deep);
  ASSERT_TRUE(s.SetInt("coins", 1));
  EXPECT_TRUE(fs::is_regular_file(deep));
}

TEST_F(SqliteProfileStoreTest, AFolderThatCannotBeMadeIsAClearErrorAtStart) {
  test::WriteBytes(dir / "plain-file", "not a folder");
  try {
    SqliteProfileStore s(dir / "plain-file" / "haulway" / "profile.db");
    FAIL() << "opened a profile below a plain file";
  } catch (const ProfileStoreError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot create the profile folder"), std::string::npos) << e.what();
  }
  EXPECT_EQ(test::ReadBytes(dir / "plain-file"), "not a folder");
}

TEST_F(SqliteProfileStoreTest, AReadOnlyFolderIsAClearErrorAtStart) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::create_directory(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_THROW(SqliteProfileStore(dir / "locked" / "profile.db"), ProfileStoreError);
  fs::permissions(dir / "locked", fs::perms::owner_all);
}

TEST_F(SqliteProfileStoreTest, ASecondOpenOfTheSameFileIsRefusedAndLeavesItAlone) {
  SqliteProfileStore first(file);
  ASSERT_TRUE(first.SetInt("coins", 7));
  try {
    SqliteProfileStore second(file);
    FAIL() << "opened a profile that is in use";
  } catch (const ProfileStoreError& e) {
    EXPECT_NE(std::string(e.what()).find("another process has it open"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(BrokenFiles().empty());
  ASSERT_TRUE(first.SetInt("coins", 8));
  EXPECT_EQ(first.GetInt("coins", 0), 8);
}

// The bytes a broken profile can hold; each is moved aside untouched and a new profile begins.
struct BrokenCase {
  const char* name;
  std::string (*make)(const fs::path& scratch);
};

std::string RandomBytes(const fs::path&) {
  std::string bytes(64 * 1024, '\0');
  uint32_t x = 12345;
  for (char& c : bytes) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  return bytes;
}

std::string Text(const fs::path&) { return "coins=450\nthis is not a database\n"; }

// A real profile with enough rows to span many pages, cut in the middle.
std::string TruncatedDatabase(const fs::path& scratch) {
  fs::path f = scratch / "whole.db";
  {
    SqliteProfileStore s(f);
    for (int n = 0; n < 2000; ++n) s.SetInt("vehicle_" + std::to_string(n) + "_speed_price", n);
  }
  std::string bytes = test::ReadBytes(f);
  return bytes.substr(0, bytes.size() / 2);
}

// A database header with its page size field ruined.
std::string BadHeader(const fs::path& scratch) {
  fs::path f = scratch / "whole.db";
  {
    SqliteProfileStore s(f);
    s.SetInt("coins", 1);
  }
  std::string bytes = test::ReadBytes(f);
  bytes[16] = 0x7f;
  bytes[17] = 0x01;
  return bytes;
}

class BrokenProfileTest : public SqliteProfileStoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenProfileTest, IsMovedAsideKeptAndReplacedByANewProfile) {
  test::TempDir scratch;
  const std::string bytes = GetParam().make(scratch.path());
  test::WriteBytes(file, bytes);

  LogCapture log(false);
  {
    SqliteProfileStore s(file);
    ASSERT_FALSE(s.movedAside().empty());
    EXPECT_EQ(s.GetInt("coins", 0), 0);
    EXPECT_EQ(s.GetInt("vehicle_5_speed_price", 0), 0);
    ASSERT_TRUE(s.SetInt("coins", 3));
    EXPECT_EQ(s.movedAside(), BrokenFiles().at(0));
  }
  auto broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(test::ReadBytes(broken[0]), bytes);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("moved it to " + broken[0].string() + " and started a new profile")) << log.lines()[0];

  // The new profile is a sound one that keeps its writes.
  SqliteProfileStore again(file);
  EXPECT_TRUE(again.movedAside().empty());
  EXPECT_EQ(again.GetInt("coins", 0), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenProfileTest,
                         ::testing::Values(BrokenCase{"RandomBytes", RandomBytes}, BrokenCase{"Text", Text},
                                           BrokenCase{"TruncatedDatabase", TruncatedDatabase},
                                           BrokenCase{"BadHeader", BadHeader}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SqliteProfileStoreTest, EveryBrokenFileIsKeptEvenWithinTheSameSecond) {
  for (int round = 0; round < 3; ++round) {
    test::WriteBytes(file, "garbage " + std::to_string(round));
    test::WriteBytes(fs::path(file.string() + "-wal"), "stale journal " + std::to_string(round));
    SqliteProfileStore s(file);
  }
  auto broken = BrokenFiles();
  std::vector<std::string> contents;
  for (auto& p : broken) contents.push_back(test::ReadBytes(p));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2", "stale journal 0",
                                                "stale journal 1", "stale journal 2"}));
}

// A folder is never a broken profile to move aside: it may be the player's own (a typo in --profile).
TEST_F(SqliteProfileStoreTest, ADirectoryInThePlaceOfTheFileIsRefusedAndStaysWhereItIs) {
  fs::create_directory(file);
  test::WriteBytes(file / "inside", "kept");
  EXPECT_THROW(SqliteProfileStore{file}, ProfileStoreError);
  EXPECT_EQ(test::ReadBytes(file / "inside"), "kept");
  EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(SqliteProfileStoreTest, NotANumberIsRefusedAndTheOldValueStays) {
  SqliteProfileStore s(file);
  ASSERT_TRUE(s.SetFloat("vehicle_0_speed", 120.f));
  LogCapture log(false);
  EXPECT_FALSE(s.SetFloat("vehicle_0_speed", std::nanf("")));
  EXPECT_EQ(s.GetFloat("vehicle_0_speed", 0.f), 120.f);
  EXPECT_TRUE(log.Contains("could not save \"vehicle_0_speed\"")) << (log.lines().empty() ? "" : log.lines()[0]);
}

// A full disk, made real in a child process by a file size limit: the failed write is reported as
// failed, reads stay with what is on disk, the game goes on writing once there is room, and the
// file holds the last value that was stored.
TEST_F(SqliteProfileStoreTest, AWriteTheDiskRefusesIsNotReportedAsStored) {
  { SqliteProfileStore s(file); }
  int pipeFd[2];
  ASSERT_EQ(pipe(pipeFd), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFd[0]);
    Debug::SetStderr(false);
    std::string report;
    try {
      SqliteProfileStore s(file);
      bool first = s.SetInt("coins", 100);
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{static_cast<rlim_t>(fs::file_size(file.string() + "-wal")), RLIM_INFINITY};
      setrlimit(RLIMIT_FSIZE, &limit);
      bool refused = !s.SetInt("coins", 200);
      int afterRefusal = s.GetInt("coins", -1);
      bool otherKey = s.SetInt("selected_level", 3);
      int otherRead = s.GetInt("selected_level", -1);
      report = std::to_string(first) + " " + std::to_string(refused) + " " + std::to_string(afterRefusal) + " " +
               std::to_string(otherKey) + " " + std::to_string(otherRead);
      limit.rlim_cur = RLIM_INFINITY;
      setrlimit(RLIMIT_FSIZE, &limit);
      report += " " + std::to_string(s.SetInt("coins", 300));
    } catch (const std::exception& e) {
      report = std::string("threw ") + e.what();
    }
    ssize_t w = write(pipeFd[1], report.data(), report.size());
    _exit(w == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  close(pipeFd[1]);
  std::string report;
  char buf[256];
  for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  // stored 100; 200 refused and 100 still read; the other key also refused; 300 stored once there is room.
  EXPECT_EQ(report, "1 1 100 0 -1 1");
  SqliteProfileStore s(file);
  EXPECT_EQ(s.GetInt("coins", 0), 300);
  EXPECT_EQ(s.GetInt("selected_level", -1), -1);
}

TEST_F(SqliteProfileStoreTest, SceneChangesCheckpointTheJournalIntoTheMainFile) {
  SqliteProfileStore s(file);
  Engine engine;
  ProfileCheckpointSystem checkpoints(engine, s);
  engine.AddSystem(&checkpoints);
  ASSERT_TRUE(s.SetInt("coins", 42));

  // The main file alone, without its journal, does not have the write yet...
  fs::copy_file(file, dir / "before.db");
  EXPECT_NE(RawQuery(dir / "before.db", "SELECT value FROM profile WHERE key = 'coins'"), std::vector<std::string>{"42"});

  test::WriteBytes(dir / "empty.json", R"({"objects": []})");
  ASSERT_TRUE(engine.LoadSceneFile((dir / "empty.json").string(), "Garage"));
  // ...and has it once a scene change has passed.
  fs::copy_file(file, dir / "after.db");
  EXPECT_EQ(RawQuery(dir / "after.db", "SELECT value FROM profile WHERE key = 'coins'"), std::vector<std::string>{"42"});
  engine.RemoveSystem(&checkpoints);
}

// A long scene of saves (a player buying upgrade after upgrade in one garage visit): the journal
// is folded in between frames long before it grows, so it never takes more than a small, fixed
// room on the disk.
TEST_F(SqliteProfileStoreTest, TheJournalStaysShortWithinOneLongScene) {
  SqliteProfileStore s(file);
  Engine engine;
  ProfileCheckpointSystem checkpoints(engine, s, ProfileCheckpointSystem::FoldOn::Frame);
  engine.AddSystem(&checkpoints);
  const fs::path journal = file.string() + "-wal";
  uintmax_t longest = 0;
  int mostRecords = 0;
  for (int n = 0; n < 400; ++n) {
    ASSERT_TRUE(s.SetInt("coins", n));
    ASSERT_TRUE(s.SetInt("vehicle_" + std::to_string(n % 7) + "_speed_price", n));
    engine.RunFrames(1);
    mostRecords = std::max(mostRecords, s.journalRecords());
    if (fs::exists(journal)) longest = std::max(longest, fs::file_size(journal));
  }
  EXPECT_LT(mostRecords, ProfileCheckpointSystem::kLongJournal);
  EXPECT_LE(longest, uintmax_t{96 * 1024}) << "the journal reached " << longest << " bytes";
  EXPECT_GT(checkpoints.folds(), 400 * 2 / ProfileCheckpointSystem::kLongJournal / 2);
  engine.RemoveSystem(&checkpoints);
}

// A few saves and then nothing for a while (the player reading a dialog): the records waiting in the
// journal reach the main file without a scene change, folded in on the store's worker thread.
TEST_F(SqliteProfileStoreTest, AnIdleSceneFoldsTheJournalIn) {
  SqliteProfileStore s(file);
  Engine engine;
  ProfileCheckpointSystem checkpoints(engine, s);
  engine.AddSystem(&checkpoints);
  ASSERT_TRUE(s.SetInt("coins", 42));
  engine.RunFrames(1);
  ASSERT_GT(s.journalRecords(), 0);
  EXPECT_EQ(checkpoints.folds(), 0) << "one save is not worth a fold straight away";
  engine.RunFor(ProfileCheckpointSystem::kIdleSeconds + 0.1);
  s.WaitForCheckpoint();
  EXPECT_EQ(s.journalRecords(), 0);
  EXPECT_EQ(checkpoints.folds(), 1);
  fs::copy_file(file, dir / "main-only.db");
  EXPECT_EQ(RawQuery(dir / "main-only.db", "SELECT value FROM profile WHERE key = 'coins'"),
            std::vector<std::string>{"42"});
  engine.RunFor(10.0);
  EXPECT_EQ(checkpoints.folds(), 1) << "nothing new, nothing to fold";
  engine.RemoveSystem(&checkpoints);
}

// What is named as the profile but is no file (a typo like a folder, a pipe, a device, nothing at
// all) is refused with an error naming it, and left exactly as it was: only a real file that is
// not a sound profile is ever moved aside.
TEST_F(SqliteProfileStoreTest, AFolderAPipeADeviceOrNoPathIsRefusedAndLeftAlone) {
  const fs::path folder = dir / "games";
  fs::create_directories(folder / "saves");
  test::WriteBytes(folder / "notes.txt", "mine");
  const fs::path pipe = dir / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    fs::path path;
    const char* says;
  } cases[] = {
      {folder, "is a folder, not a profile file"},
      {folder.string() + "/", "is a folder, not a profile file"},
      {pipe, "is not a regular file"},
      {"/dev/null", "is not a regular file"},
      {"", "the profile path is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    try {
      SqliteProfileStore s(c.path);
      ADD_FAILURE() << "opened";
    } catch (const ProfileStoreError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.path.string()), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(BrokenFiles().empty());
  EXPECT_EQ(test::ReadBytes(folder / "notes.txt"), "mine");
  EXPECT_TRUE(fs::is_directory(folder / "saves"));
  EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

// A game killed after it copied its journal aside at start but before the file was open leaves
// that copy behind; the next start takes the journal in as usual and leaves no copy.
TEST_F(SqliteProfileStoreTest, JournalCopiesOfAStartThatWasKilledAreRemoved) {
  pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    SqliteProfileStore s(file);
    if (!s.SetInt("coins", 777)) _exit(3);
    _exit(0);  // killed: the journal stays
  }
  int status = 0;
  waitpid(writer, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const fs::path journal = file.string() + "-wal";
  ASSERT_TRUE(fs::exists(journal));
  // Two earlier starts killed at that moment, one of them in the middle of its copy.
  fs::copy_file(journal, file.string() + ".journal-kept");
  const std::string bytes = test::ReadBytes(journal);
  test::WriteBytes(file.string() + ".journal-kept-2", bytes.substr(0, bytes.size() / 2));
  {
    SqliteProfileStore s(file);
    EXPECT_TRUE(s.movedAside().empty());
    EXPECT_EQ(s.GetInt("coins", 0), 777);
  }
  for (auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find("journal-kept"), std::string::npos) << "left: " << e.path();
}

}  // namespace
}  // namespace hw
