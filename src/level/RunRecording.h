#pragma once
// One level run as it was driven: what it started from, the length of every frame, the driver's
// request at every physics step, the presses of the HUD's buttons with the frame they came in,
// and what came of it (checkpoints, coins, a pose every few steps, how it ended). Replaying the
// frames and requests on the same build drives the same run again; the poses let a ghost follow it
// on any build.
#include <cstdint>
#include <string>
#include <vector>

namespace hw {

struct RunRequest {
  float gas = 0.f;
  float back = 0.f;
  float steer = 0.f;
  float scheme = 0.f;  // the steering scheme's own reading
  bool handbrake = false;
  // Exact: a replay must put back the very numbers the drive saw.
  bool operator==(const RunRequest&) const = default;
};

// A stretch of equal values, run-length coded.
template <class T>
struct RunStretch {
  uint32_t count = 0;
  T value{};
};

struct RunPose {
  int32_t step = 0;  // physics steps run when it was taken
  float position[3] = {0.f, 0.f, 0.f};
  float rotation[4] = {0.f, 0.f, 0.f, 1.f};  // x, y, z, w
};

enum class RunEventKind : uint8_t {
  // Presses, put back by a replay on the same frame and in the same phase.
  Camera = 1,   // the camera button
  Lights = 2,   // the lights button
  Pause = 3,    // the pause button or the back key
  Resume = 4,   // the pause dialog's resume
  Tutorial = 5, // a tutorial box's OK
  // What came of the run, compared by a replay.
  Checkpoint = 16,  // value: the checkpoints passed
  Coins = 17,       // value: the change of the balance
  Finish = 18,      // value: the run's time in milliseconds
  Crash = 19,
};
inline constexpr bool IsPress(RunEventKind k) { return static_cast<uint8_t>(k) < 16; }

// Where in its frame a press came: with the frame's input, before the physics steps, or after them
// (from the game's per-frame code or a driver acting for the player).
enum class RunPhase : uint8_t { Input = 0, Update = 1 };

struct RunEvent {
  RunEventKind kind = RunEventKind::Checkpoint;
  RunPhase phase = RunPhase::Update;
  int32_t frame = 0;
  int32_t step = 0;
  int32_t value = 0;
  bool operator==(const RunEvent&) const = default;
};

enum class RunEnd : uint8_t { Left = 0, Finished = 1, Crashed = 2 };

struct RunRecording {
  static constexpr uint16_t kFormat = 1;

  std::string version;  // the game's version that drove it
  // What it started from, written into a replay's scratch profile.
  int32_t level = 0;
  int32_t truck = 0;
  float speed = 0.f, acceleration = 0.f, brakes = 0.f;
  int32_t controls = 0;       // the steering scheme setting
  int32_t tutorialSeen = 0;   // the level's tutorial flag
  int32_t awarded = 0;        // the level's finish bonus flag
  int32_t coins = 0;          // the balance at the start
  float fixedDeltaTime = 0.02f;
  double stepCarry = 0.0;     // time toward the first step carried in from the scene before

  RunEnd end = RunEnd::Left;
  int32_t frames = 0;
  int32_t steps = 0;
  std::vector<RunStretch<int64_t>> frameNanos;   // each frame's length on the clock
  std::vector<RunStretch<RunRequest>> requests;  // one per physics step of the truck
  std::vector<RunPose> poses;
  std::vector<RunEvent> events;

  int32_t finishMs() const;        // -1 when it did not finish
  int32_t coinsEarned() const;     // the sum of the coin events
  const RunPose* lastPose() const;
};

// Ceilings on what a file may hold, checked before anything is sized from it.
struct RunLimits {
  static constexpr size_t kMaxBytes = 16u << 20;
  static constexpr uint32_t kMaxVersion = 64;
  static constexpr uint32_t kMaxStretches = 1u << 20;
  static constexpr uint32_t kMaxPoses = 1u << 20;
  static constexpr uint32_t kMaxEvents = 1u << 16;
  static constexpr int32_t kMaxLevel = 999;
  static constexpr int32_t kMaxTruck = 99;
};

std::string EncodeRun(const RunRecording& run);
// Fills `out`, or returns false with `error` naming the field that is wrong.
bool DecodeRun(const std::string& bytes, RunRecording& out, std::string& error);

}  // namespace hw
