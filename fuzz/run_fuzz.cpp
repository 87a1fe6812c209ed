// A run recording as read from disk (a replay's file, or the best run a ghost follows): decoded
// against its ceilings, then, when it decodes, compared with itself and walked the way a replay
// and a ghost walk it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "level/RunComparison.h"
#include "level/RunRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hw::RunRecording run;
  std::string error;
  if (!hw::DecodeRun(std::string(reinterpret_cast<const char*>(data), size), run, error)) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  // What a decoded file claims must hold for everything that reads it.
  hw::RunComparison c = hw::CompareRuns(run, run);
  if (!c.same && run.lastPose()) __builtin_trap();
  uint64_t frames = 0, requests = 0;
  for (const auto& s : run.frameNanos) frames += s.count;
  for (const auto& s : run.requests) requests += s.count;
  if (frames != static_cast<uint64_t>(run.frames) || requests > static_cast<uint64_t>(run.steps)) __builtin_trap();
  (void)c.Summary(run.level);
  (void)run.finishMs();
  (void)run.coinsEarned();
  return 0;
}
