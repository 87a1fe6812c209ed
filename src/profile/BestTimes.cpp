/*
 * Grades a finish time against a level's gold time, keeps the best time and the best medal of each
 * level in the profile, and words both for display. RecordFinishTime compares and writes, and its
 * result is what FinishRecordLine words; BestTimeLine reads the stored pair again, so it needs no
 * finished run.
 */
#include "profile/BestTimes.h"

#include <algorithm>
#include <cstdio>

#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

Medal MedalFor(int32_t timeMs, int32_t goldMs) {
  if (goldMs <= 0 || timeMs <= 0) return Medal::None;
  // Whole-number products keep the 1.2 and 1.5 limits exact, and 64 bits keep them from
  // overflowing. With gold at 50000 ms, 60000 is still Silver (600000 <= 600000) and 60001 is
  // Bronze.
  const int64_t t = timeMs, g = goldMs;
  if (t <= g) return Medal::Gold;
  if (t * 10 <= g * 12) return Medal::Silver;
  if (t * 10 <= g * 15) return Medal::Bronze;
  return Medal::None;
}

const char* MedalName(Medal m) {
  switch (m) {
    case Medal::Gold: return "Gold";
    case Medal::Silver: return "Silver";
    case Medal::Bronze: return "Bronze";
    default: return "";
  }
}

FinishRecord RecordFinishTime(Engine& engine, int level, int32_t timeMs, int32_t goldMs) {
  FinishRecord r;
  r.finished = true;
  r.timeMs = timeMs;
  r.medal = MedalFor(timeMs, goldMs);
  const std::string bestKey = keys::LevelBestMs(level), medalKey = keys::LevelMedal(level);
  const int32_t best = profile::ReadInt(engine, bestKey);  // 0: never finished
  // Equalling the best is no record; a stored 0 lets any positive time become one.
  r.newRecord = timeMs > 0 && (best <= 0 || timeMs < best);
  r.bestMs = r.newRecord ? timeMs : best;
  if (r.newRecord) profile::WriteInt(engine, bestKey, timeMs);
  // Compared apart from the time, so a lower medal never replaces a higher one.
  if (static_cast<int32_t>(r.medal) > profile::ReadInt(engine, medalKey)) profile::WriteInt(engine, medalKey, static_cast<int32_t>(r.medal));
  return r;
}

std::string FormatRunTime(int32_t ms) {
  if (ms < 0) ms = 0;
  // Cutting to tenths first rounds down: 72490 ms gives 724, shown as 1:12.4.
  const int32_t tenths = ms / 100;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
  return text;
}

namespace {
std::string WithMedal(std::string line, Medal m) {
  if (m != Medal::None) line += std::string(" \u00b7 ") + MedalName(m);
  return line;
}
}  // namespace

std::string FinishRecordLine(const FinishRecord& r) {
  if (!r.finished || r.bestMs <= 0) return "";
  std::string best = "Best " + FormatRunTime(r.bestMs);
  return r.newRecord ? WithMedal("New record! " + best, r.medal) : best;
}

std::string BestTimeLine(Engine& engine, int level) {
  const int32_t best = profile::ReadInt(engine, keys::LevelBestMs(level));
  if (best <= 0) return "";
  // The clamp keeps the cast within the enum's values whatever number is stored.
  return WithMedal("Best " + FormatRunTime(best), static_cast<Medal>(std::clamp(profile::ReadInt(engine, keys::LevelMedal(level)), 0, 3)));
}

}  // namespace hw
