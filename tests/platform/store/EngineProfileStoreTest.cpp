// Each engine has its own profile store: given by the test, owned by the engine, or, when none
// was given, a memory-only one of its own with a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/store/ScopedProfileStore.h"

namespace hw {
namespace {

constexpr const char* kFallbackWarning = "profile store: none was set";

int Count(const LogCapture& log, std::string_view fragment) {
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
    return line.find(fragment) != std::string::npos;
  }));
}

// Integers only, and a note of when it folds its journal and when it goes.
class NotingStore final : public ProfileStore {
 public:
  explicit NotingStore(std::vector<std::string>& notes) : notes_(notes) {}
  ~NotingStore() override { notes_.push_back("store destroyed"); }
  int32_t GetInt(std::string_view key, int32_t fallback) const override {
    auto it = ints_.find(std::string(key));
    return it == ints_.end() ? fallback : it->second;
  }
  float GetFloat(std::string_view, float fallback) const override { return fallback; }
  bool SetInt(std::string_view key, int32_t value) override {
    ints_[std::string(key)] = value;
    return true;
  }
  bool SetFloat(std::string_view, float) override { return false; }
  void Checkpoint() override { notes_.push_back("checkpoint"); }

 private:
  std::vector<std::string>& notes_;
  std::map<std::string, int32_t> ints_;
};

// Reads the balance as its object goes, as a component that saves or shows it at exit does.
class ReadsCoinsAtTheEnd : public Component {
 public:
  std::vector<std::string>* notes = nullptr;
  void OnDestroy() override {
    notes->push_back("OnDestroy read " + std::to_string(ProfileStoreOf(engine()).GetInt("coins", -1)));
  }
};

TEST(EngineProfileStore, WithoutOneEachEngineKeepsItsOwnInMemoryAndWarnsOnce) {
  LogCapture log(false);
  Engine a, b;
  ProfileStoreOf(a).SetInt("coins", 5);
  ProfileStoreOf(a).SetInt("coins", 6);
  EXPECT_EQ(ProfileStoreOf(a).GetInt("coins", 0), 6);
  EXPECT_EQ(ProfileStoreOf(b).GetInt("coins", 0), 0);
  EXPECT_NE(&ProfileStoreOf(a), &ProfileStoreOf(b));
  EXPECT_EQ(Count(log, kFallbackWarning), 2) << "one warning for each engine";
}

TEST(EngineProfileStore, AGivenStoreIsTheOneUsedAndNoWarningIsGiven) {
  LogCapture log(false);
  MemoryProfileStore store;
  Engine engine;
  UseProfileStore(engine, store);
  ProfileStoreOf(engine).SetInt("coins", 40);
  EXPECT_EQ(store.GetInt("coins", 0), 40);
  EXPECT_EQ(Count(log, kFallbackWarning), 0);
}

// The app's store goes with its engine, after the scene: the last OnDestroy still reads the
// player's profile, and the journal is folded before the store closes.
TEST(EngineProfileStore, AnOwnedStoreOutlivesTheSceneAndIsFoldedBeforeItCloses) {
  LogCapture log(false);
  std::vector<std::string> notes;
  std::optional<Engine> engine(std::in_place);
  UseProfileStore(*engine, std::make_unique<NotingStore>(notes)).SetInt("coins", 7);
  engine->CreateObject("Coins")->AddComponent<ReadsCoinsAtTheEnd>()->notes = &notes;
  engine.reset();
  EXPECT_EQ(notes, (std::vector<std::string>{"OnDestroy read 7", "checkpoint", "store destroyed"}));
  EXPECT_EQ(Count(log, kFallbackWarning), 0);
}

TEST(EngineProfileStore, AScopedStorePutsTheOneBeforeBack) {
  MemoryProfileStore outer, inner;
  Engine engine;
  UseProfileStore(engine, outer);
  {
    ScopedProfileStore use(engine, inner);
    ProfileStoreOf(engine).SetInt("coins", 3);
  }
  EXPECT_EQ(&ProfileStoreOf(engine), &outer);
  EXPECT_EQ(inner.GetInt("coins", 0), 3);
  EXPECT_EQ(outer.GetInt("coins", 0), 0);
}

}  // namespace
}  // namespace hw
