#pragma once
// Whether a replayed run is the run that was recorded: the same checkpoints, finish and crash on
// the same physics steps, the same coins, and the truck's last pose within a millimetre.
#include <cstdint>
#include <string>

#include "level/RunRecording.h"

namespace hw {

struct RunComparison {
  static constexpr double kPoseToleranceMm = 1.0;
  bool same = false;
  int32_t recordedSteps = 0, replayedSteps = 0;
  int32_t recordedCoins = 0, replayedCoins = 0;
  double poseMm = 0.0;     // between the two last poses
  std::string difference;  // the first thing that differs; empty when the runs are the same
  // "level 3: 1199 steps, checkpoints and finish on the same steps, 300 coins, last pose 0.000 mm"
  std::string Summary(int level) const;
};

RunComparison CompareRuns(const RunRecording& recorded, const RunRecording& replayed);

}  // namespace hw
