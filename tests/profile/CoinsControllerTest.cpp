/*
 * Runs coin operations through CoinsController and compares the outcome both with what the
 * controller reports and with the number stored under the "coins" key. The fixture binds an
 * in-memory profile to the engine before it creates the controller, so the operations of its tests
 * end up in that store. The last test swaps in an SQLite file and builds store, engine and
 * controller anew on each pass, which leaves the file as the one thing that carries the balance
 * over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/store/SqliteProfileStore.h"
#include "profile/CoinsController.h"

namespace hw {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class CoinsControllerTest : public ::testing::Test {
 protected:
  MemoryProfileStore store;
  Engine engine;
  // Declared for its initializer: members are built in declaration order, so the store is bound
  // after both objects exist and before coins is created.
  ProfileStore& useStore = UseProfileStore(engine, store);
  CoinsController& coins = *engine.CreateObject("Coins")->AddComponent<CoinsController>();
};

TEST_F(CoinsControllerTest, ANewProfileHasNoCoins) { EXPECT_EQ(coins.GetCurrentCoins(), 0); }

TEST_F(CoinsControllerTest, TheLedgerHasNoBoundsButStopsAtThe32BitLimits) {
  struct Case {
    int32_t start;
    bool add;
    int32_t amount;
    int32_t expected;
  };
  const Case cases[] = {
      {100, true, 50, 150},
      {100, true, -30, 70},     // a negative amount lowers the balance
      {100, false, 250, -150},  // more than the balance leaves it negative
      {-150, false, -50, -100},
      {-150, true, 200, 50},
      {kMax - 5, true, 10, kMax},  // held at the limit instead of wrapping to a debt
      {kMin + 5, false, 10, kMin},
      {0, false, kMin, kMax},  // minus the most negative amount
      {-1, true, kMin, kMin},
      {kMax, false, kMax, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + (c.add ? " + " : " - ") + std::to_string(c.amount));
    // Written straight to the store, so no case depends on the balance the previous one left.
    store.SetInt("coins", c.start);
    if (c.add)
      coins.AddCoins(c.amount);
    else
      coins.SubstractCoins(c.amount);
    EXPECT_EQ(coins.GetCurrentCoins(), c.expected);
    // 12345 is none of the expected results, so a missing key cannot pass for a stored balance.
    EXPECT_EQ(store.GetInt("coins", 12345), c.expected);
  }
}

TEST_F(CoinsControllerTest, SetDefaultCoinsZeroesTheBalance) {
  store.SetInt("coins", -20);
  coins.SetDefaultCoins();
  EXPECT_EQ(store.GetInt("coins", 12345), 0);
}

TEST_F(CoinsControllerTest, EveryControllerSeesTheSameBalance) {
  // A second component in the same engine: 30 added here and 5 taken there give 25 only if both
  // work on one stored number.
  CoinsController& other = *engine.CreateObject("OtherScene")->AddComponent<CoinsController>();
  coins.AddCoins(30);
  other.SubstractCoins(5);
  EXPECT_EQ(coins.GetCurrentCoins(), 25);
}

TEST_F(CoinsControllerTest, OperationsAreCallableByName) {
  TypeRegistry types;
  const TypeInfo& info = types.Register<CoinsController>("CoinsController");
  ASSERT_NE(info.FindOp("AddCoins"), nullptr);
  ASSERT_NE(info.FindOp("SubstractCoins"), nullptr);
  ASSERT_NE(info.FindOp("SetDefaultCoins"), nullptr);
  ASSERT_NE(info.FindOp("GetCurrentCoins"), nullptr);
  EXPECT_TRUE(info.FindOp("AddCoins")->invoke(coins, Arg::Number(40)));
  EXPECT_TRUE(info.FindOp("SubstractCoins")->invoke(coins, Arg::Number(15)));
  EXPECT_EQ(coins.GetCurrentCoins(), 25);
}

// The balance lives in the profile file, not in the controller: a new controller after a restart
// of the game reads what the last one wrote.
TEST(CoinsLedgerOnDisk, TheBalanceSurvivesARestart) {
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "coins_restart" / "profile.db";
  // Leftovers of an aborted run would make the first pass start above 0.
  std::filesystem::remove_all(file.parent_path());
  // Engine and store are destroyed at the end of each pass, so the passes read 0, 30 and 60 from
  // the file.
  for (int run = 0; run < 3; ++run) {
    SqliteProfileStore store(file);
    Engine engine;
    UseProfileStore(engine, store);
    auto* coins = engine.CreateObject("Coins")->AddComponent<CoinsController>();
    EXPECT_EQ(coins->GetCurrentCoins(), run * 30);
    coins->AddCoins(30);
  }
  std::filesystem::remove_all(file.parent_path());
}

}  // namespace
}  // namespace hw
