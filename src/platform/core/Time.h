#pragma once
// Frame timing as components see it. Scaled values follow the global time scale; fixed steps are
// driven by scaled time, so at a scale of 0.01 they come a hundred times more rarely.
#include <cstdint>

namespace hw {

class Time {
 public:
  float timeScale() const { return static_cast<float>(timeScale_); }
  void SetTimeScale(float s) { timeScale_ = s < 0.f ? 0.0 : static_cast<double>(s); }

  // Scaled frame time; inside FixedUpdate and the physics step it equals fixedDeltaTime.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : static_cast<float>(deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  // The same, exactly as the clock gave it: what a run recording keeps of each frame.
  int64_t unscaledDeltaNanos() const { return unscaledDeltaNanos_; }
  // Scaled time gathered toward the next fixed step. It carries over into a new scene, so where a
  // scene's steps fall among its frames depends on the scene before: a run recording keeps it,
  // and a replay puts it back before its first frame.
  double fixedStepCarry() const { return fixedAccumulator_; }
  void SetFixedStepCarry(double s) { fixedAccumulator_ = s > 0.0 ? s : 0.0; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0.0001f ? s : 0.0001f; }
  // Upper bound of one frame's scaled time, so one slow frame cannot spiral into endless fixed steps.
  float maximumDeltaTime() const { return static_cast<float>(maximumDeltaTime_); }

  double time() const { return time_; }  // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return realtime_; }  // read from the clock, ignores the scale
  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class Engine;
  double timeScale_ = 1.0;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  int64_t unscaledDeltaNanos_ = 0;
  float fixedDeltaTime_ = 0.02f;
  double maximumDeltaTime_ = 1.0 / 3.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double realtime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace hw
