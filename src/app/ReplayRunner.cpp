/*
 * Replays a recorded run by driving the level scene with the recorded frame lengths while a second
 * recorder captures the result, then compares the two recordings. RunReplay reads the file,
 * refuses another version's recording and turns the outcome into an exit code; ReplayRecording
 * does the playing. The order matters: the scratch profile is in place and filled before the scene
 * loads, and the step carry is set before the first frame.
 */
#include "app/ReplayRunner.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "level/RunComparison.h"
#include "level/RunFile.h"
#include "level/RunRecorder.h"
#include "level/RunReplayer.h"
#include "platform/core/Engine.h"
#include "platform/store/ScopedProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "profile/ProfileKeys.h"

namespace hw {

namespace {

// What the run started from, as the level scene reads it from the profile.
void WriteStart(ProfileStore& p, const RunRecording& run) {
  p.SetInt(keys::kFirstRun, 1);
  p.SetInt(keys::kCoins, run.coins);
  p.SetInt(keys::kSelectedLevel, run.level);
  p.SetInt(keys::kSelectedVehicle, run.truck);
  p.SetInt(keys::VehicleUnlocked(run.truck), 1);
  p.SetFloat(keys::VehicleSpeed(run.truck), run.speed);
  p.SetFloat(keys::VehicleAcceleration(run.truck), run.acceleration);
  p.SetFloat(keys::VehicleBrakes(run.truck), run.brakes);
  p.SetInt(keys::kControls, run.controls);
  p.SetInt(keys::Tutorial(run.level), run.tutorialSeen);
  p.SetInt(keys::LevelAwarded(run.level), run.awarded);
}

}  // namespace

RunComparison ReplayRecording(Engine& engine, SimulatedClock& clock, const RunRecording& run, ProfileStore& scratch,
                              bool paced, bool* stopped) {
  // Must come before the scene loads, since the level takes its start from the engine's current
  // profile.
  ScopedProfileStore useScratch(engine, scratch);
  WriteStart(scratch, run);
  RunReplayer player(engine, run);
  RunRecorder recorder(engine, {.version = kVersion, .folder = {}, .poseEverySteps = 10});
  recorder.SetPlayback(&player);
  std::string error;
  if (!engine.LoadSceneNow("Scene", &error)) {
    RunComparison failed;
    failed.difference = "the level scene did not load: " + error;
    return failed;
  }
  // The carry decides which frame each fixed step falls in. With 20 ms steps and a carry of 15 ms,
  // a 10 ms frame reaches 25 ms and runs a step; from zero it would run none.
  engine.time().SetFixedStepCarry(run.stepCarry);
  using wall = std::chrono::steady_clock;
  const auto started = wall::now();
  int64_t played = 0, nanos = 0;
  // Quit is tested first, so no further recorded frame is taken once the game has asked to stop.
  while (!engine.quitRequested() && player.NextFrame(nanos)) {
    clock.Advance(nanos);
    played += nanos;
    engine.Frame();
    // Waits for the total time played, not for this frame's length, so delays don't add up: after
    // two 16 ms frames the target is 32 ms from the start, even if the first took 20.
    if (paced) std::this_thread::sleep_until(started + std::chrono::nanoseconds(played));
  }
  if (stopped) *stopped = engine.quitRequested();
  return CompareRuns(run, recorder.run());
}

std::string ReplayRefusal(const RunRecording& run, const std::string& file) {
  if (run.version == kVersion) return "";
  return "cannot replay " + file + ": it was recorded by version " + run.version + ", and this is version " + kVersion +
         " (another version may drive differently; its ghost still plays)";
}

int RunReplay(Engine& engine, SimulatedClock& clock, const Options& options, bool windowed) {
  RunRecording recorded;
  std::string error;
  if (!ReadRunFile(options.replay, recorded, error)) {
    std::fprintf(stderr, "haulway: cannot replay %s\n", error.c_str());
    return 1;
  }
  if (std::string refusal = ReplayRefusal(recorded, options.replay); !refusal.empty()) {
    std::fprintf(stderr, "haulway: %s\n", refusal.c_str());
    return 1;
  }
  MemoryProfileStore scratch;
  bool stopped = false;
  RunComparison c = ReplayRecording(engine, clock, recorded, scratch, windowed, &stopped);
  // Looked at before the comparison, which would otherwise report a run cut short as a different
  // one.
  if (stopped) {
    std::fprintf(stderr, "haulway: the replay of %s was stopped before its end\n", options.replay.c_str());
    return 1;
  }
  std::printf("%s: %s\n", c.same ? "same run" : "DIFFERENT RUN", c.Summary(recorded.level).c_str());
  return c.same ? 0 : 1;
}

}  // namespace hw
