// Best times and medals: a finish beats the kept time or leaves it, the medal follows the level's
// gold time (silver 1.2 times it, bronze 1.5 times), the best medal ever stays, and times read
// as minutes, seconds and tenths, never faster than they were.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "profile/BestTimes.h"

namespace hw {
namespace {

TEST(BestTimes, MedalsFollowTheGoldTime) {
  struct Case {
    int32_t time, gold;
    Medal medal;
  } cases[] = {
      {10'000, 10'000, Medal::Gold},   {10'001, 10'000, Medal::Silver}, {12'000, 10'000, Medal::Silver},
      {12'001, 10'000, Medal::Bronze}, {15'000, 10'000, Medal::Bronze}, {15'001, 10'000, Medal::None},
      {5'000, 0, Medal::None},  // a level without medal times
      {2'000'000'000, 2'000'000'000, Medal::Gold},  // no overflow near the top
  };
  for (const Case& c : cases) EXPECT_EQ(MedalFor(c.time, c.gold), c.medal) << c.time << " against " << c.gold;
}

TEST(BestTimes, TimesReadAsMinutesSecondsAndTenthsRoundedDown) {
  struct Case {
    int32_t ms;
    const char* text;
  } cases[] = {{0, "0:00.0"}, {14'160, "0:14.1"}, {59'999, "0:59.9"}, {72'449, "1:12.4"}, {600'000, "10:00.0"}, {-5, "0:00.0"}};
  for (const Case& c : cases) EXPECT_EQ(FormatRunTime(c.ms), c.text) << c.ms;
}

TEST(BestTimes, AFasterFinishIsARecordAndTheBestMedalStays) {
  MemoryProfileStore store;
  Engine engine;
  UseProfileStore(engine, store);
  EXPECT_EQ(BestTimeLine(engine, 3), "");
  FinishRecord first = RecordFinishTime(engine, 3, 13'000, 10'000);
  EXPECT_TRUE(first.newRecord);
  EXPECT_EQ(first.medal, Medal::Bronze);
  EXPECT_EQ(FinishRecordLine(first), "New record! Best 0:13.0 \u00b7 Bronze");
  FinishRecord slower = RecordFinishTime(engine, 3, 14'000, 10'000);
  EXPECT_FALSE(slower.newRecord);
  EXPECT_EQ(slower.bestMs, 13'000);
  EXPECT_EQ(FinishRecordLine(slower), "Best 0:13.0");
  FinishRecord gold = RecordFinishTime(engine, 3, 9'500, 10'000);
  EXPECT_TRUE(gold.newRecord);
  EXPECT_EQ(store.GetInt("haulway_level_3_best_ms", 0), 9'500);
  EXPECT_EQ(store.GetInt("haulway_level_3_medal", 0), 3);
  RecordFinishTime(engine, 3, 14'900, 10'000);  // a bronze run later takes nothing away
  EXPECT_EQ(store.GetInt("haulway_level_3_medal", 0), 3);
  EXPECT_EQ(BestTimeLine(engine, 3), "Best 0:09.5 \u00b7 Gold");
  EXPECT_EQ(store.GetInt("haulway_level_4_best_ms", 0), 0) << "another level is untouched";
}

}  // namespace
}  // namespace hw
