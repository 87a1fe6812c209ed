// A full disk: saving fails, the game says so once in its log and plays on with the values it had,
// the file keeps no half-written record, and saving works again once there is space.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "app/ComponentRegistry.h"
#include "app/EngineSystems.h"
#include "faults/FullDiskVfs.h"
#include "faults/PlayedActions.h"
#include "faults/ProfileFiles.h"
#include "garage/DialogController.h"
#include "garage/GarageController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/ProfileCheckpointSystem.h"
#include "platform/store/SqliteProfileStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "profile/CoinsController.h"
#include "profile/ProfileKeys.h"
#include "shared/SaveFailureNotice.h"

namespace hw {
namespace {

namespace fs = std::filesystem;

struct DiskFull : ::testing::Test {
  void SetUp() override { Debug::SetStderr(false); }
  void TearDown() override { Debug::SetStderr(true); }

  int ErrorLines() const {
    int n = 0;
    for (auto& l : log.lines()) n += l.find("could not save") != std::string::npos;
    return n;
  }

  test::FullDiskVfs disk;
  test::ProfileDir dir;
  fs::path file = dir / "profile.db";
  LogCapture log{false};
};

// Enough writes to reach past the journal's current length, so that the full disk bites.
constexpr int kWrites = 200;

TEST_F(DiskFull, AFailedSaveIsReportedOnceKeepsTheOldValueAndSavingResumes) {
  {
    SqliteProfileStore store(file);
    ASSERT_TRUE(store.SetInt("coins", 700));
    ASSERT_TRUE(store.SetFloat("vehicle_0_speed", 120.f));
    store.Checkpoint();  // the journal starts over, so new records must grow it

    disk.Fill();
    int refusedSaves = 0;
    for (int n = 0; n < kWrites; ++n) {
      if (!store.SetInt("coins", 1000 + n)) ++refusedSaves;
      if (!store.SetFloat("vehicle_0_speed", 130.f + static_cast<float>(n))) ++refusedSaves;
      store.SetInt("key_" + std::to_string(n), n);  // new rows, new pages
    }
    ASSERT_GT(disk.refusedWrites(), 0) << "the disk never filled";
    ASSERT_GT(refusedSaves, 0);
    // The game reads what was last saved for good: never a value that failed to save.
    const int32_t coinsNow = store.GetInt("coins", -1);
    const float speedNow = store.GetFloat("vehicle_0_speed", -1.f);
    // One line for the whole run of failures, naming the file and the reason.
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(log.Contains("profile store: could not save")) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains("disk is full")) << testing::PrintToString(log.lines());
    // A scene change folds the journal into the file: that fails too, and is said.
    store.Checkpoint();

    disk.Free();
    EXPECT_EQ(store.GetInt("coins", -1), coinsNow);
    EXPECT_EQ(store.GetFloat("vehicle_0_speed", -1.f), speedNow);
    EXPECT_TRUE(store.SetInt("coins", 555)) << testing::PrintToString(log.lines());
    EXPECT_TRUE(store.SetFloat("vehicle_0_speed", 150.f));
    EXPECT_EQ(store.GetInt("coins", -1), 555);
    EXPECT_TRUE(log.Contains("profile store: saving works again"));
    store.Checkpoint();
    EXPECT_TRUE(store.SetInt("coins", 556));
  }
  EXPECT_EQ(test::IntegrityCheck(file), "ok");
  SqliteProfileStore reopened(file);
  EXPECT_TRUE(reopened.movedAside().empty());
  EXPECT_EQ(reopened.GetInt("coins", -1), 556);
  EXPECT_EQ(reopened.GetFloat("vehicle_0_speed", -1.f), 150.f);
}

// Every write from the first one fails: the record that was being written is not there at all.
TEST_F(DiskFull, NoHalfWrittenRecordSurvivesAReopen) {
  {
    SqliteProfileStore store(file);
    ASSERT_TRUE(store.SetInt("coins", 42));
    store.Checkpoint();
    disk.Fill();
    int firstRefused = -1;
    for (int n = 0; n < kWrites && firstRefused < 0; ++n)
      if (!store.SetInt("record_" + std::to_string(n), n)) firstRefused = n;
    ASSERT_GE(firstRefused, 0);
    EXPECT_EQ(store.GetInt("record_" + std::to_string(firstRefused), -1), -1);
    disk.Free();
  }
  EXPECT_EQ(test::IntegrityCheck(file), "ok");
  SqliteProfileStore reopened(file);
  EXPECT_EQ(reopened.GetInt("coins", -1), 42);
  for (int n = 0; n < kWrites; ++n) {
    int32_t v = reopened.GetInt("record_" + std::to_string(n), -1);
    EXPECT_TRUE(v == n || v == -1) << n << ": " << v;
  }
  EXPECT_TRUE(reopened.SetInt("coins", 43));
}

int ExitCode(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A game killed with records in its journal starts again on a disk with less room left than the
// journal takes: it opens with every record, refuses the new one, and leaves nothing behind. The
// process's file-size limit stands in for the disk here: the system itself refuses the writes.
TEST_F(DiskFull, AKilledGameStartsAgainWhenTheDiskHasNoRoomForItsJournal) {
  constexpr int kRecords = 100;
  pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    SqliteProfileStore store(file);
    for (int n = 0; n < kRecords; ++n)
      if (!store.SetInt("record_" + std::to_string(n), n)) _exit(3);
    _exit(0);  // as if killed: the store is never closed, so its journal stays
  }
  ASSERT_EQ(ExitCode(writer), 0);
  constexpr rlim_t kRoom = 64 * 1024;
  ASSERT_GT(fs::file_size(file.string() + "-wal"), kRoom);

  pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails as on a full disk
    rlimit limit{kRoom, kRoom};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(9);
    try {
      SqliteProfileStore store(file);
      for (int n = 0; n < kRecords; ++n)
        if (store.GetInt("record_" + std::to_string(n), -1) != n) _exit(11);
      if (store.SetInt("record_new", 1)) _exit(12);
      if (!log.Contains("could not save \"record_new\"")) _exit(13);
      if (store.GetInt("record_new", -1) != -1) _exit(14);
    } catch (const std::exception&) {
      _exit(10);
    }
    _exit(0);
  }
  // 10: did not open, 11: a record lost, 12: the new record claimed saved, 13: not logged,
  // 14: the failed value read back.
  ASSERT_EQ(ExitCode(game), 0);
  for (auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("journal-kept"), std::string::npos)
        << "left behind: " << entry.path();
  EXPECT_EQ(test::IntegrityCheck(file), "ok");
  SqliteProfileStore reopened(file);
  EXPECT_EQ(reopened.GetInt("record_" + std::to_string(kRecords - 1), -1), kRecords - 1);
  EXPECT_EQ(reopened.GetInt("record_new", -1), -1);
  EXPECT_TRUE(reopened.SetInt("record_new", 2));
}

// The garage on a full disk: a confirmed upgrade that cannot be saved is not made, the garage shows
// the values it had, the player is told, and the game plays on; with space again the next upgrade
// goes through.
TEST_F(DiskFull, TheGaragePlaysOnWithItsLastGoodValues) {
  RegisterAllComponents(TypeRegistry::Global());
  EngineConfig config;
  config.assetsRoot = HAULWAY_SOURCE_DIR "/assets";
  std::string error;
  {
    // A player who has been to the garage before and has coins to spend.
    SqliteProfileStore first(file);
    Engine engine(config);
    UseProfileStore(engine, first);
    UiSystem ui(engine, nullptr);
    ASSERT_TRUE(engine.LoadSceneNow("Garage", &error)) << error;
    engine.RunFrames(1);
    ASSERT_TRUE(first.SetInt("coins", 100000));
    engine.LoadSceneNow("Menu", &error);
  }
  {
    // The game starts again; its journal begins empty, so every new record needs new space.
    SqliteProfileStore store(file);
    Engine engine(config);
    UseProfileStore(engine, store);
    UiSystem ui(engine, nullptr);
    ASSERT_TRUE(engine.LoadSceneNow("Garage", &error)) << error;
    engine.RunFrames(1);
    auto* garage = engine.FindObjectOfType<GarageController>();
    auto* dialogs = engine.FindObjectOfType<DialogController>();
    auto* coins = engine.FindObjectOfType<CoinsController>();
    ASSERT_TRUE(garage && dialogs && coins);

    const std::string priceKey = keys::VehicleSpeedPrice(0), speedKey = keys::VehicleSpeed(0);
    disk.Fill();
    // Upgrade until the full disk refuses one, which must leave the player's values alone.
    bool refused = false;
    for (int n = 0; n < 40 && !refused && garage->upgrade_speed->activeSelf(); ++n) {
      const int32_t coinsBefore = coins->GetCurrentCoins(), priceBefore = store.GetInt(priceKey, 0);
      const float speedBefore = store.GetFloat(speedKey, 0.f);
      dialogs->UpgradeSpeedClick();
      ASSERT_TRUE(dialogs->upgrade_speed_dialog->activeSelf());
      const int refusedBefore = disk.refusedWrites();
      dialogs->BuySpeedClick();
      engine.RunFrames(5);
      EXPECT_FALSE(dialogs->dialog_showing) << "the confirmation closes as usual";
      EXPECT_EQ(garage->coins_text->text, std::to_string(coins->GetCurrentCoins())) << "display and store agree";
      if (disk.refusedWrites() == refusedBefore) continue;
      refused = true;
      // A purchase of three saves on a disk that stays full: none of them lands.
      EXPECT_EQ(coins->GetCurrentCoins(), coinsBefore);
      EXPECT_EQ(store.GetInt(priceKey, 0), priceBefore);
      EXPECT_EQ(store.GetFloat(speedKey, 0.f), speedBefore);
      EXPECT_EQ(garage->speed_price->text, std::to_string(priceBefore));
      auto* notice = SaveFailureNotice::Current(engine);
      ASSERT_NE(notice, nullptr) << "the player is not told";
      EXPECT_EQ(notice->message(), "Could not save: the disk is full. Nothing was bought.");
    }
    ASSERT_TRUE(refused) << "the disk never filled";
    EXPECT_EQ(ErrorLines(), 1);
    // A scene change on the full disk: the journal folding that comes with it, and the garage anew.
    store.Checkpoint();
    ASSERT_TRUE(engine.LoadSceneNow("Garage", &error)) << error;
    engine.RunFrames(10);
    EXPECT_EQ(engine.sceneName(), "Garage");

    disk.Free();
    garage = engine.FindObjectOfType<GarageController>();
    dialogs = engine.FindObjectOfType<DialogController>();
    coins = engine.FindObjectOfType<CoinsController>();
    const int32_t coinsBefore = coins->GetCurrentCoins(), price = store.GetInt(priceKey, 0);
    dialogs->UpgradeSpeedClick();
    dialogs->BuySpeedClick();
    EXPECT_EQ(coins->GetCurrentCoins(), coinsBefore - price);
    EXPECT_EQ(store.GetInt(priceKey, 0), price + 50);
    EXPECT_EQ(SaveFailureNotice::Current(engine), nullptr);
    engine.LoadSceneNow("Menu", &error);
  }
  EXPECT_EQ(test::IntegrityCheck(file), "ok");
}

// The actions of the commit-kill run on a disk with only a few bytes left, at several sizes of
// that room: whatever fits, each action is saved whole or not at all, the garage and the level show
// what is saved, the player is told of every action that was not, and once there is room again
// saving resumes by itself. What the game showed last is what the file holds.
TEST_F(DiskFull, EveryActionIsWholeOnANearlyFullDisk) {
  const test::Economy economy = test::Economy::OfShippedScenes();
  EngineConfig config;
  config.assetsRoot = HAULWAY_SOURCE_DIR "/assets";
  std::string error;
  int landed = 0, refused = 0;
  for (long long room : {0LL, 5 * 1024LL, 12 * 1024LL, 24 * 1024LL, 64 * 1024LL}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
    dir.RemoveProfiles();
    {
      // A set-up player with coins to spend, whose game has started again: the journal is new,
      // so every record needs new room.
      SqliteProfileStore first(file);
      Engine engine(config);
      UseProfileStore(engine, first);
      EngineSystems systems(engine);
      ASSERT_TRUE(test::StartNewPlayer(engine, first));
    }
    test::Values shown;
    {
      SqliteProfileStore store(file);
      Engine engine(config);
      UseProfileStore(engine, store);
      EngineSystems systems(engine);
      ProfileCheckpointSystem checkpoints(engine, store, ProfileCheckpointSystem::FoldOn::Frame);
      engine.AddSystem(&checkpoints);
      ASSERT_TRUE(engine.LoadSceneNow("Garage", &error)) << error;
      engine.RunFrames(1);
      disk.Allow(room);
      int held = test::ActionsHeld(store);
      test::PlayActions(engine, [&](const std::string& action) {
        SCOPED_TRACE(action);
        const std::vector<std::string> problems = test::WholenessProblems(store, economy);
        EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
        const bool saved = test::ActionsHeld(store) > held;
        held = test::ActionsHeld(store);
        (saved ? landed : refused) += 1;
        SaveFailureNotice* notice = SaveFailureNotice::Current(engine);
        if (saved) {
          EXPECT_EQ(notice, nullptr) << notice->message();
        } else {
          ASSERT_NE(notice, nullptr) << "the player is not told";
          EXPECT_TRUE(notice->message().starts_with("Could not save: the disk is full. ")) << notice->message();
          engine.Destroy(notice->gameObject());
        }
        if (auto* garage = engine.FindObjectOfType<GarageController>()) {
          EXPECT_EQ(garage->coins_text->text, std::to_string(store.GetInt("coins", 0)));
        }
        if (action == "level finish" && !saved) {
          EXPECT_EQ(engine.Find("HUD/FinishDialog/Bonus")->GetComponent<Text>()->text, "") << "a bonus shown unpaid";
        }
      });
      shown = test::ReadValues(store, economy.trucks);

      // Room again: the next purchase is saved, without a restart.
      disk.Free();
      ASSERT_TRUE(engine.LoadSceneNow("Garage", &error)) << error;
      engine.RunFrames(1);
      auto* dialogs = engine.FindObjectOfType<DialogController>();
      const int32_t price = store.GetInt(keys::VehicleSpeedPrice(0), 0);
      dialogs->UpgradeSpeedClick();
      dialogs->BuySpeedClick();
      EXPECT_EQ(store.GetInt(keys::VehicleSpeedPrice(0), 0), price + economy.priceFactor);
      EXPECT_EQ(SaveFailureNotice::Current(engine), nullptr);
      engine.RemoveSystem(&checkpoints);
      shown = test::ReadValues(store, economy.trucks);
    }
    EXPECT_EQ(test::IntegrityCheck(file), "ok");
    SqliteProfileStore reopened(file);
    EXPECT_TRUE(test::WholenessProblems(reopened, economy).empty());
    EXPECT_EQ(test::ReadValues(reopened, economy.trucks), shown);
  }
  std::printf("[ nearly full disk ] %d actions saved, %d refused whole\n", landed, refused);
  EXPECT_GT(landed, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace hw
