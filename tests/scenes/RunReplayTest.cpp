// A level run recorded while the autopilot drives it plays back as the same run: the same
// checkpoints and finish on the same physics steps, the same coins, the truck's last pose within a
// millimetre, in a new engine that never saw the garage or the levels before.
#include <gtest/gtest.h>

#include <string>

#include "RecordedRun.h"
#include "SceneHarness.h"
#include "app/ReplayRunner.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryProfileStore.h"

using namespace hw;
using hw::test::RecordAutopilotRun;
using hw::test::SceneHarness;

namespace {

RunComparison ReplayInNewEngine(const RunRecording& run) {
  SceneHarness g;
  MemoryProfileStore scratch;
  return ReplayRecording(g.engine, *g.engine.simulatedClock(), run, scratch, false);
}

struct Drive {
  int level;
  double budget;
};

class RecordedRuns : public ::testing::TestWithParam<Drive> {};

}  // namespace

TEST_P(RecordedRuns, DrivesTheSameRunAgain) {
  Debug::SetStderr(false);
  const Drive d = GetParam();
  RunRecording run = RecordAutopilotRun(d.level, 0, d.budget);
  ASSERT_EQ(run.end, RunEnd::Finished);
  RunComparison c = ReplayInNewEngine(run);
  Debug::SetStderr(true);
  std::printf("%s\n", c.Summary(d.level).c_str());
  EXPECT_TRUE(c.same) << c.difference;
  EXPECT_EQ(c.replayedSteps, run.steps);
  EXPECT_EQ(c.replayedCoins, run.coinsEarned());
  EXPECT_LE(c.poseMm, 1.0);
}

// A plain level, one with water beside the road, and one with cargo on the bed.
INSTANTIATE_TEST_SUITE_P(Shipped, RecordedRuns, ::testing::Values(Drive{0, 30}, Drive{3, 45}, Drive{5, 80}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });
