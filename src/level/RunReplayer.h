#pragma once
// Plays a recorded run back into the level scene: the recorded request at each physics step of
// the truck (through the run recorder, which is the truck's driver feed and records the replayed
// run as it goes), and the HUD presses on the frames and in the phases they came, through the
// same operations the buttons call. The frames' lengths are the caller's to put on the clock.
#include <cstddef>
#include <cstdint>

#include "level/RunRecording.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/DriverControls.h"

namespace hw {

class RunReplayer final : public EngineSystem, public DriverFeed {
 public:
  // `run` must outlive the replayer. Add it to the engine before the recorder, so that its
  // presses are made before the recorder looks for them.
  RunReplayer(Engine& engine, const RunRecording& run);
  ~RunReplayer() override;
  RunReplayer(const RunReplayer&) = delete;
  RunReplayer& operator=(const RunReplayer&) = delete;

  // The length of the next frame to run, in nanoseconds; false once every recorded frame ran.
  bool NextFrame(int64_t& nanos);

  void OnInput() override;
  void AfterUpdate() override;
  void OnSceneChanged(const std::string& scene) override;
  void OnDriverRequest(DriverRequest& request) override;

 private:
  void PressAll(RunPhase phase);

  Engine& engine_;
  const RunRecording& run_;
  bool started_ = false;
  int32_t frame_ = -1;
  size_t nextEvent_ = 0;
  size_t frameStretch_ = 0;
  uint32_t frameInStretch_ = 0;
  size_t requestStretch_ = 0;
  uint32_t requestInStretch_ = 0;
};

}  // namespace hw
