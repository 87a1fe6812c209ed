/*
 * Reduces both recordings to their outcomes (checkpoints, finish, crash) and compares these
 * pairwise in order, so button presses and coin events are not differences in themselves. Coin
 * totals, the way the run ended and the last pose follow. Each check is skipped once a difference
 * has been found, so the text names the first one, and the runs are the same exactly when it stays
 * empty.
 */
#include "level/RunComparison.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace hw {

namespace {

bool IsOutcome(RunEventKind k) {
  return k == RunEventKind::Checkpoint || k == RunEventKind::Finish || k == RunEventKind::Crash;
}

std::vector<RunEvent> Outcomes(const RunRecording& run) {
  std::vector<RunEvent> out;
  for (const RunEvent& e : run.events)
    if (IsOutcome(e.kind)) out.push_back(e);
  return out;
}

const char* Name(RunEventKind k) {
  switch (k) {
    case RunEventKind::Checkpoint: return "checkpoint";
    case RunEventKind::Finish: return "finish";
    case RunEventKind::Crash: return "crash";
    default: return "event";
  }
}

}  // namespace

RunComparison CompareRuns(const RunRecording& recorded, const RunRecording& replayed) {
  RunComparison c;
  // The step totals are for the summary: a difference in them alone does not make the runs differ.
  c.recordedSteps = recorded.steps;
  c.replayedSteps = replayed.steps;
  c.recordedCoins = recorded.coinsEarned();
  c.replayedCoins = replayed.coinsEarned();
  const RunPose* a = recorded.lastPose();
  const RunPose* b = replayed.lastPose();
  if (a && b) {
    double d2 = 0.0;
    for (int i = 0; i < 3; ++i) {
      double d = static_cast<double>(a->position[i]) - static_cast<double>(b->position[i]);
      d2 += d * d;
    }
    // Positions 0.003 apart on one axis give 3 mm, which fails the tolerance; 0.0005 gives 0.5 mm,
    // which passes.
    c.poseMm = std::sqrt(d2) * 1000.0;
  }

  std::vector<RunEvent> want = Outcomes(recorded), got = Outcomes(replayed);
  for (size_t i = 0; i < want.size() && c.difference.empty(); ++i) {
    // With three recorded outcomes and two replayed ones that match, i = 2 ends up here. Testing
    // the length first keeps got[i] in range below.
    if (i >= got.size()) {
      c.difference = std::string("the replay never reached the ") + Name(want[i].kind) + " of step " +
                     std::to_string(want[i].step);
    } else if (got[i].kind != want[i].kind || got[i].step != want[i].step || got[i].value != want[i].value) {
      c.difference = std::string("recorded ") + Name(want[i].kind) + " " + std::to_string(want[i].value) +
                     " on step " + std::to_string(want[i].step) + ", replayed " + Name(got[i].kind) + " " +
                     std::to_string(got[i].value) + " on step " + std::to_string(got[i].step);
    }
  }
  // The recorded outcomes have all matched by now, so got[want.size()] is the first extra one.
  if (c.difference.empty() && got.size() > want.size())
    c.difference = std::string("the replay went on to a ") + Name(got[want.size()].kind) + " on step " +
                   std::to_string(got[want.size()].step);
  if (c.difference.empty() && c.recordedCoins != c.replayedCoins)
    c.difference = "coins: recorded " + std::to_string(c.recordedCoins) + ", replayed " + std::to_string(c.replayedCoins);
  if (c.difference.empty() && recorded.end != replayed.end) c.difference = "the runs ended differently";
  // Has to come before the distance check: without both poses poseMm is still 0 and would pass.
  if (c.difference.empty() && (!a || !b)) c.difference = "no pose to compare";
  // Written as a negated <= so that a distance that is not a number counts as a difference;
  // exactly 1 mm still passes.
  if (c.difference.empty() && !(c.poseMm <= RunComparison::kPoseToleranceMm)) {
    char text[96];
    std::snprintf(text, sizeof text, "the last pose is %.3f mm away", c.poseMm);
    c.difference = text;
  }
  c.same = c.difference.empty();
  return c;
}

std::string RunComparison::Summary(int level) const {
  char text[256];
  // Levels are indexed from 0 but shown from 1: index 2 prints "level 3".
  std::snprintf(text, sizeof text, "level %d: %d steps (replayed %d), %s, %d coins (replayed %d), last pose %.3f mm",
                level + 1, recordedSteps, replayedSteps,
                same ? "checkpoints and finish on the same steps" : difference.c_str(), recordedCoins, replayedCoins,
                poseMm);
  return text;
}

}  // namespace hw
