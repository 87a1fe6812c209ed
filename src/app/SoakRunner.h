#pragma once
// --soak N: a long unattended run for finding leaks. The autopilot plays N levels one after
// another, headless, cycling through every level and every truck, with a scene change between
// runs, and the resident memory is printed as it goes so growth shows up.
#include <cstdint>

namespace hw {

class Engine;

struct SoakSettings {
  int runs = 1000;
  double runSeconds = 90.0;  // simulated seconds a run may take before it counts as timed out
  int reportEvery = 100;     // a memory line after every this many runs
};

// Plays the runs; one line per report on stdout ("soak: run 100 rss_kb 41052 heap_kb 1017 ..."),
// the last after the final run. Returns 0 when every run started its level, else 1.
int RunSoak(Engine& engine, const SoakSettings& settings);

// This process's resident memory in KiB (VmRSS of /proc/self/status); -1 when unknown.
int64_t ResidentKilobytes();

}  // namespace hw
