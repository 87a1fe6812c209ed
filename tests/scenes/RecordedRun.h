#pragma once
// A level run driven by the autopilot and recorded, for the tests of replays and ghosts.
#include <gtest/gtest.h>

#include <string>

#include "SceneHarness.h"
#include "app/AutopilotSystem.h"
#include "app/Options.h"
#include "level/RunRecorder.h"

namespace hw::test {

// Drives `level` with the autopilot after a first garage visit (which writes the trucks' starting
// stats), and returns the recorded run.
inline RunRecording RecordAutopilotRun(int level, int truck, double budgetSeconds) {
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

}  // namespace hw::test
