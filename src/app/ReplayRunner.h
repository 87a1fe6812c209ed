#pragma once
// --replay FILE: plays a recorded level run back and checks that it is the same run.
#include "app/Options.h"
#include "level/RunComparison.h"
#include "level/RunRecording.h"

namespace hw {
class Engine;
class ProfileStore;
class SimulatedClock;

// Plays `run` in `engine` over `scratch` (made the current profile for the while, filled with what
// the run started from) and compares the run it drives with the recorded one. With `paced`, each
// frame also waits for its time on the wall clock. `stopped` tells a replay cut short by a quit.
RunComparison ReplayRecording(Engine& engine, SimulatedClock& clock, const RunRecording& run, ProfileStore& scratch,
                              bool paced, bool* stopped = nullptr);
// Plays the run on a scratch profile in memory (the player's profile is never opened), putting
// each recorded frame's length on `clock` (the engine's clock); windowed, it also waits out each
// frame on the wall clock so the run plays at its own pace. Prints how the replay compares and
// returns 0 when it is the same run, 1 when it is not or the file cannot be replayed.
// Why `run` cannot be replayed by this build ("" when it can): a run recorded by another version
// may drive differently there. Its poses still serve a ghost.
std::string ReplayRefusal(const RunRecording& run, const std::string& file);

int RunReplay(Engine& engine, SimulatedClock& clock, const Options& options, bool windowed);
}  // namespace hw
