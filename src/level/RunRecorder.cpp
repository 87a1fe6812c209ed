/*
 * Records a level run as it is driven: frame times, driver requests, poses, and events told from
 * changes in the game's state. OnSceneChanged reads the starting values, and the first OnInput
 * attaches to the truck and takes the baselines. OnInput, OnDriverRequest, PhysicsStep and
 * EndOfFrame then fill run_ until a finish, a crash or a scene change calls End. End only closes
 * the run; Write stores it at the end of that frame, or straight away on a scene change.
 */
#include "level/RunRecorder.h"

#include <cmath>

#include "level/CameraSwitch.h"
#include "level/CheckpointController.h"
#include "level/GameUI.h"
#include "level/PoliceLights.h"
#include "level/RunFile.h"
#include "level/TutorialUI.h"
#include "level/VehicleSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/vehicle/VehicleController.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

namespace {
constexpr const char* kLevelScene = "Scene";
// Room for about ten minutes of driving before a buffer would grow.
constexpr size_t kReserveStretches = 32768;
constexpr size_t kReservePoses = 4096;
constexpr size_t kReserveEvents = 1024;
}  // namespace

RunRecorder::RunRecorder(Engine& engine, Settings settings) : engine_(engine), settings_(std::move(settings)) {
  // Anything below 1 means a pose after each step.
  if (settings_.poseEverySteps < 1) settings_.poseEverySteps = 1;
  engine_.AddSystem(this);
}

RunRecorder::~RunRecorder() {
  // The truck may outlive the recorder and must not keep a feed that is gone.
  Detach();
  engine_.RemoveSystem(this);
}

// Clears the feed only if it is still this recorder; one set by someone else since then stays.
void RunRecorder::Detach() {
  if (VehicleController* car = car_.get())
    if (car->driverFeed() == this) car->SetDriverFeed(nullptr);
  car_ = {};
}

void RunRecorder::OnSceneChanged(const std::string& scene) {
  // Leaving mid-run (restart, main menu) ends it where it stood.
  if (active_) End(RunEnd::Left);
  // Must come before ReadStart, which overwrites the level, truck and coins of the run being
  // written.
  if (ending_) Write();
  pendingStart_ = scene == kLevelScene;
  if (pendingStart_) ReadStart();
}

// What the run starts from, read before the scene's components start (the tutorial marks itself
// seen as it starts).
void RunRecorder::ReadStart() {
  // Fills in the starting values only; the previous run's buffers stay until Begin clears them.
  RunRecording& r = run_;
  r.version = settings_.version;
  r.level = profile::ReadInt(engine_, keys::kSelectedLevel);
  r.truck = profile::ReadInt(engine_, keys::kSelectedVehicle);
  r.speed = profile::ReadFloat(engine_, keys::VehicleSpeed(r.truck));
  r.acceleration = profile::ReadFloat(engine_, keys::VehicleAcceleration(r.truck));
  r.brakes = profile::ReadFloat(engine_, keys::VehicleBrakes(r.truck));
  r.controls = profile::ReadInt(engine_, keys::kControls);
  r.tutorialSeen = profile::ReadInt(engine_, keys::Tutorial(r.level));
  r.awarded = profile::ReadInt(engine_, keys::LevelAwarded(r.level));
  r.coins = profile::ReadInt(engine_, keys::kCoins);
  r.stepCarry = engine_.time().fixedStepCarry();
}

void RunRecorder::Begin() {
  // One try per scene: without a truck now, later frames do not look again.
  pendingStart_ = false;
  VehicleSelection* selection = VehicleSelection::instance(engine_);
  VehicleController* car = selection ? selection->CarController() : nullptr;
  if (!car) return;  // a level scene without a truck records nothing
  car_ = Ref<VehicleController>(car);
  car->SetDriverFeed(this);
  camera_ = Ref<CameraSwitch>(engine_.FindObjectOfType<CameraSwitch>());
  tutorial_ = Ref<TutorialUI>(engine_.FindObjectOfType<TutorialUI>());

  RunRecording& r = run_;
  r.fixedDeltaTime = engine_.time().fixedDeltaTime();
  // Stands until End gives the real reason.
  r.end = RunEnd::Left;
  r.frames = 0;
  r.steps = 0;
  r.frameNanos.clear();
  r.requests.clear();
  r.poses.clear();
  r.events.clear();
  r.frameNanos.reserve(kReserveStretches);
  r.requests.reserve(kReserveStretches);
  r.poses.reserve(kReservePoses);
  r.events.reserve(kReserveEvents);
  // OnInput counts up right after Begin, so the first frame is 0. The pose step of -1 likewise
  // means none yet.
  frame_ = -1;
  lastPoseStep_ = -1;

  // From here on the current states are taken as already seen. Without these baselines the first
  // look would log them as button presses or checkpoints.
  outside_ = !camera_ || !camera_->mainCamera || camera_->mainCamera->activeSelf();
  // Looked up once: a run's HUD, lights and route stay for the whole scene.
  lights_ = Ref<PoliceLights>(PoliceLights::instance(engine_));
  lightsOn_ = lights_ && lights_->lights_active;
  ui_ = Ref<GameUI>(GameUI::instance(engine_));
  paused_ = ui_ && ui_->pause_dialog && ui_->pause_dialog->activeSelf();
  tutorialBox_ = TutorialState();
  route_ = Ref<CheckpointController>(CheckpointController::instance(engine_));
  checkpoints_ = route_ ? route_->counter : 0;
  coins_ = r.coins;
  active_ = true;
  bestRun_ = false;
  // The pose of step 0, before the truck has moved in this run.
  TakePose();
}

void RunRecorder::OnInput() {
  if (pendingStart_) Begin();
  if (!active_) return;
  ++frame_;
  ++run_.frames;
  const int64_t nanos = engine_.time().unscaledDeltaNanos();
  // Equal neighbours share one entry: frame times of 16, 16 and 17 are kept as {2, 16}, {1, 17}.
  // The counts add up to run_.frames.
  if (!run_.frameNanos.empty() && run_.frameNanos.back().value == nanos) ++run_.frameNanos.back().count;
  else run_.frameNanos.push_back({1, nanos});
  // Catches what changed since the look at the end of the last frame, before this frame's updates
  // can add to it.
  Observe(RunPhase::Input);
}

void RunRecorder::OnDriverRequest(DriverRequest& request) {
  // Playback goes first because it may change the request; what is recorded is then what the truck
  // is given.
  if (playback_) playback_->OnDriverRequest(request);
  if (!active_) return;
  RunRequest now{request.gas, request.back, request.steer, request.scheme, request.handbrake};
  if (!run_.requests.empty() && run_.requests.back().value == now) ++run_.requests.back().count;
  else run_.requests.push_back({1, now});
}

void RunRecorder::PhysicsStep(float /*dt*/) {
  if (!active_) return;
  ++run_.steps;
  // Counted from the last pose taken: with an interval of 5 the poses fall on steps 0, 5, 10 and
  // so on.
  if (run_.steps - lastPoseStep_ >= settings_.poseEverySteps) TakePose();
  ObserveOutcome();
}

void RunRecorder::EndOfFrame() {
  if (active_) {
    // Comes before the outcome check, which may end the run, so the frame's presses and coins are
    // still recorded.
    Observe(RunPhase::Update);
    ObserveOutcome();
  }
  // Outside the test above, since a run that ended in one of this frame's steps is no longer
  // active but still has to be written.
  if (ending_) Write();
}

void RunRecorder::Press(RunEventKind kind, RunPhase phase) { Event(kind, phase, 0); }

void RunRecorder::Event(RunEventKind kind, RunPhase phase, int32_t value) {
  if (run_.events.size() >= RunLimits::kMaxEvents) return;  // a file holds no more; the run goes on
  // PhysicsStep counts its step before it looks for outcomes, so a checkpoint met in the first
  // step is recorded on step 1.
  run_.events.push_back({kind, phase, frame_ < 0 ? 0 : frame_, run_.steps, value});
}

// The HUD's buttons, told by what they changed since the last look.
void RunRecorder::Observe(RunPhase phase) {
  // A state that switches and switches back between two looks leaves no event.
  if (CameraSwitch* c = camera_.get())
    if (GameObject* main = c->mainCamera.get()) {
      bool outside = main->activeSelf();
      if (outside != outside_) Press(RunEventKind::Camera, phase);
      outside_ = outside;
    }
  if (PoliceLights* l = lights_.get()) {
    if (l->lights_active != lightsOn_) Press(RunEventKind::Lights, phase);
    lightsOn_ = l->lights_active;
  }
  if (GameUI* ui = ui_.get())
    if (GameObject* pause = ui->pause_dialog.get()) {
      bool paused = pause->activeSelf();
      if (paused != paused_) Press(paused ? RunEventKind::Pause : RunEventKind::Resume, phase);
      paused_ = paused;
    }
  if (tutorial_) {
    int box = TutorialState();
    if (box != tutorialBox_) Press(RunEventKind::Tutorial, phase);
    tutorialBox_ = box;
  }
  // Coins are paid in the steps and per frame; once a frame, after them all, is enough to see them.
  if (phase == RunPhase::Update) ObserveCoins(phase);
}

void RunRecorder::ObserveCoins(RunPhase phase) {
  int32_t coins = profile::ReadInt(engine_, keys::kCoins);
  // Stores the change, not the balance: going from 300 to 350 records 50, and spending gives a
  // negative value.
  if (coins != coins_) Event(RunEventKind::Coins, phase, coins - coins_);
  coins_ = coins;
}

// The box on show, or -1 once they are all closed: each OK changes it.
int RunRecorder::TutorialState() const {
  const TutorialUI* t = tutorial_.get();
  if (!t || !t->tutorial_gui || !t->tutorial_gui->activeSelf()) return -1;
  return t->counter();
}

void RunRecorder::ObserveOutcome() {
  CheckpointController* route = route_.get();
  // A counter that moves by more than one between two looks gives a single event with the new
  // value.
  if (route && route->counter != checkpoints_) {
    checkpoints_ = route->counter;
    Event(RunEventKind::Checkpoint, RunPhase::Update, checkpoints_);
    // With five checkpoints, counter 5 records the checkpoint, then the coins if they changed,
    // then the finish.
    if (checkpoints_ >= static_cast<int32_t>(route->checkpoints().size())) {
      ObserveCoins(RunPhase::Update);  // the finish bonus
      // The saved record's time is preferred; the running clock stands in when the record is not
      // marked finished.
      Event(RunEventKind::Finish, RunPhase::Update, route->finish_record().finished ? route->finish_record().timeMs : route->run_ms());
      bestRun_ = route->finish_record().newRecord;
      End(RunEnd::Finished);
      // A finish wins over a crash seen in the same look. After an earlier checkpoint the crash
      // test below still runs.
      return;
    }
  }
  GameUI* ui = ui_.get();
  if (ui && ui->run_crashed()) {
    Event(RunEventKind::Crash, RunPhase::Update, 0);
    End(RunEnd::Crashed);
  }
}

void RunRecorder::TakePose() {
  VehicleController* car = car_.get();
  // At the cap the run goes on without further poses.
  if (!car || run_.poses.size() >= RunLimits::kMaxPoses) return;
  const Transform& t = car->transform();
  Vec3 p = t.position();
  Quat q = t.rotation();
  RunPose pose;
  pose.step = run_.steps;
  pose.position[0] = p.x;
  pose.position[1] = p.y;
  pose.position[2] = p.z;
  pose.rotation[0] = q.x;
  pose.rotation[1] = q.y;
  pose.rotation[2] = q.z;
  pose.rotation[3] = q.w;
  // One pose per step, the latest: a run ending on a step that already has one replaces it. This
  // keeps the steps strictly ascending, as RunGhost::Follow needs.
  if (!run_.poses.empty() && run_.poses.back().step == pose.step) run_.poses.back() = pose;
  else run_.poses.push_back(pose);
  lastPoseStep_ = run_.steps;
}

void RunRecorder::End(RunEnd end) {
  // Has to precede Detach, which drops the truck the pose is read from.
  TakePose();  // where it ended, to the step
  run_.end = end;
  active_ = false;
  ending_ = true;
  Detach();
}

void RunRecorder::Write() {
  ending_ = false;
  // Counted even when no folder is set or the writing fails.
  ++endedRuns_;
  if (settings_.folder.empty()) return;
  std::string error;
  // The last run is written whatever its outcome. A failure here does not keep a best run from
  // being written after it.
  if (!WriteRunFile(LastRunFile(settings_.folder, run_.level), run_, error)) {
    writeError_ = error;
    Debug::LogWarning("run not kept: " + error);
  }
  // The run that set the level's best time (saved with the finish) is the one its ghost follows.
  if (bestRun_ && !WriteRunFile(BestRunFile(settings_.folder, run_.level), run_, error)) {
    writeError_ = error;
    Debug::LogWarning("best run not kept: " + error);
  }
}

}  // namespace hw
