// A level run recorded while the autopilot drives it plays back as the same run: the same
// checkpoints and finish on the same physics steps, the same coins, the truck's last pose within a
// millimetre, in a new engine that never saw the garage or the levels before.
#include <gtest/gtest.h>

#include <string>

#include "SceneHarness.h"
#include "app/AutopilotSystem.h"
#include "app/ReplayRunner.h"
#include "level/RunRecorder.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryProfileStore.h"

using namespace hw;
using hw::test::SceneHarness;

namespace {

// Drives `level` with the autopilot after a first garage visit, and returns the recorded run.
RunRecording RecordAutopilotRun(int level, int truck, double budgetSeconds) {
  SceneHarness g;
  g.Load("Garage");
  g.engine.RunFrames(1);
  g.store.SetInt("vehicle_" + std::to_string(truck) + "_unlocked", 1);
  g.store.SetInt("selected_vehicle", truck);
  g.store.SetInt("selected_level", level);
  AutopilotSystem pilot(g.engine, {.keepGoing = false});
  RunRecorder recorder(g.engine, {.version = kVersion, .folder = {}, .poseEverySteps = 10});
  g.engine.LoadScene("Scene");
  g.engine.RunFrames(2);  // the scene loads at the end of the first, the run begins with the second
  // Once the run is under way its buffers never move: nothing is allocated per step or frame.
  EXPECT_TRUE(recorder.recording());
  const void* buffers[] = {recorder.run().frameNanos.data(), recorder.run().requests.data(),
                           recorder.run().poses.data(), recorder.run().events.data()};
  const double start = g.now();
  while (recorder.endedRuns() == 0 && g.now() - start < budgetSeconds) g.engine.RunFrames(30);
  EXPECT_EQ(recorder.endedRuns(), 1) << "level " << level << " did not end within its budget";
  const void* after[] = {recorder.run().frameNanos.data(), recorder.run().requests.data(),
                         recorder.run().poses.data(), recorder.run().events.data()};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(buffers[i], after[i]) << "buffer " << i << " grew";
  return recorder.run();
}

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
