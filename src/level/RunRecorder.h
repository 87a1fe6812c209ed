#pragma once
// Records every run of the level scene: from the first frame of "Scene" until the truck finishes,
// crashes or the scene is left. It is the truck's driver feed, so it keeps the very request the
// drive reads at every physics step; it watches the HUD's buttons, the checkpoints, the coins and
// the truck's pose, and writes the run beside the profile when it ends.
//
// Recording is cheap by design: once a run has begun nothing is allocated while the buffers
// reserved for a long run last, and a step costs a comparison of the request with the last one.
#include <cstdint>
#include <filesystem>
#include <string>

#include "level/RunRecording.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/vehicle/DriverControls.h"

namespace hw {

class CameraSwitch;
class CheckpointController;
class GameUI;
class PoliceLights;
class TutorialUI;
class VehicleController;

class RunRecorder final : public EngineSystem, public DriverFeed {
 public:
  struct Settings {
    std::string version;            // the game's version, kept in each recording
    std::filesystem::path folder;   // where runs are written; empty: kept in memory only
    int poseEverySteps = 10;
  };
  RunRecorder(Engine& engine, Settings settings);
  ~RunRecorder() override;
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // A replay feeds its recorded requests through here; they are recorded like a player's.
  void SetPlayback(DriverFeed* playback) { playback_ = playback; }

  bool recording() const { return active_; }
  // The run being recorded, or the last one once it ended.
  const RunRecording& run() const { return run_; }
  // Runs that ended since the recorder was made, and the last error writing one (empty: none).
  int endedRuns() const { return endedRuns_; }
  const std::string& writeError() const { return writeError_; }

  void OnInput() override;
  void PhysicsStep(float dt) override;
  void EndOfFrame() override;
  void OnSceneChanged(const std::string& scene) override;
  void OnDriverRequest(DriverRequest& request) override;

 private:
  void ReadStart();
  void Begin();
  int TutorialState() const;
  void Observe(RunPhase phase);
  void ObserveOutcome();
  void ObserveCoins(RunPhase phase);
  void Press(RunEventKind kind, RunPhase phase);
  void Event(RunEventKind kind, RunPhase phase, int32_t value);
  void TakePose();
  void End(RunEnd end);
  void Write();
  void Detach();

  Engine& engine_;
  Settings settings_;
  DriverFeed* playback_ = nullptr;
  bool pendingStart_ = false;
  bool active_ = false;
  bool ending_ = false;
  bool bestRun_ = false;  // the run that ended set the level's best time
  int endedRuns_ = 0;
  std::string writeError_;
  RunRecording run_;
  int32_t frame_ = -1;  // the frame being run, from 0
  int32_t lastPoseStep_ = -1;

  Ref<VehicleController> car_;
  Ref<CameraSwitch> camera_;
  Ref<TutorialUI> tutorial_;
  Ref<PoliceLights> lights_;
  Ref<GameUI> ui_;
  Ref<CheckpointController> route_;
  // What was seen last, to tell a press by the change it made.
  bool outside_ = true;
  bool lightsOn_ = false;
  bool paused_ = false;
  int tutorialBox_ = 0;
  int32_t checkpoints_ = 0;
  int32_t coins_ = 0;
};

}  // namespace hw
