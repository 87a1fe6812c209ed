#pragma once
// The player's best time on each level and the best medal earned there, kept under keys of the
// game's own beside the finish's bonus flag. Medal times come from the level (MedalTimes): gold
// is the autopilot's time with the first truck, silver 1.2 times it, bronze 1.5 times. Medals pay
// nothing.
#include <cstdint>
#include <string>

namespace hw {

class Engine;

enum class Medal : int32_t { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

// The medal a time earns against a level's gold time (0 or less: the level has none).
Medal MedalFor(int32_t timeMs, int32_t goldMs);
const char* MedalName(Medal m);  // "Gold", "Silver", "Bronze", ""

// What a finish did to the level's record.
struct FinishRecord {
  bool finished = false;   // false: no finish has been recorded in this run
  bool newRecord = false;
  int32_t timeMs = 0;      // this run
  int32_t bestMs = 0;      // the best now kept, this run's when it is a record
  Medal medal = Medal::None;  // this run's
};

// Writes the level's best time and medal when `timeMs` beats them, into the profile change the
// caller holds open (the finish's one saved change), and says what it did.
FinishRecord RecordFinishTime(Engine& engine, int level, int32_t timeMs, int32_t goldMs);

// "1:12.4": minutes, seconds and tenths, rounded down (a record is never shown faster than it was).
std::string FormatRunTime(int32_t ms);
// The finish dialog's line: "New record! Best 1:12.4 · Gold", "Best 1:12.4" or "".
std::string FinishRecordLine(const FinishRecord& r);
// The line under a level's button: "Best 1:12.4 · Gold", or "" before its first finish.
std::string BestTimeLine(Engine& engine, int level);

}  // namespace hw
