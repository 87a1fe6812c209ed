/*
 * Steps through a recording with three separate forward cursors: frame lengths, handed out by
 * NextFrame; requests, one per OnDriverRequest call; and events, matched against a frame number
 * that OnInput advances. Presses are made twice a frame, from OnInput and from AfterUpdate, each
 * for its own phase. The cursors are never wound back, so a replayer plays its run once.
 */
#include "level/RunReplayer.h"

#include "level/CameraSwitch.h"
#include "level/GameUI.h"
#include "level/TutorialUI.h"

namespace hw {

RunReplayer::RunReplayer(Engine& engine, const RunRecording& run) : engine_(engine), run_(run) {
  engine_.AddSystem(this);
}

// Uses the engine, which must therefore still be alive.
RunReplayer::~RunReplayer() { engine_.RemoveSystem(this); }

bool RunReplayer::NextFrame(int64_t& nanos) {
  // Moves on once a stretch is used up: with counts 3 and 2, the fourth call takes the second
  // stretch.
  while (frameStretch_ < run_.frameNanos.size() && frameInStretch_ >= run_.frameNanos[frameStretch_].count) {
    ++frameStretch_;
    frameInStretch_ = 0;
  }
  if (frameStretch_ >= run_.frameNanos.size()) return false;
  nanos = run_.frameNanos[frameStretch_].value;
  ++frameInStretch_;
  return true;
}

void RunReplayer::OnSceneChanged(const std::string& scene) { started_ = scene == "Scene"; }

void RunReplayer::OnInput() {
  if (!started_) return;
  // The only place the frame number moves; AfterUpdate relies on it for the same frame.
  ++frame_;
  PressAll(RunPhase::Input);
}

void RunReplayer::AfterUpdate() {
  if (started_) PressAll(RunPhase::Update);
}

// The presses of this frame and phase, in the order they came.
void RunReplayer::PressAll(RunPhase phase) {
  // Needs the events in ascending frame order, since the scan stops at the first later frame.
  // Events of the current frame stay in reach of nextEvent_, because the Update pass has yet to
  // look through them.
  for (size_t i = nextEvent_; i < run_.events.size() && run_.events[i].frame <= frame_; ++i) {
    const RunEvent& e = run_.events[i];
    if (!IsPress(e.kind) || e.phase != phase || e.frame != frame_) continue;
    GameUI* ui = GameUI::instance(engine_);
    switch (e.kind) {
      case RunEventKind::Camera:
        if (auto* c = engine_.FindObjectOfType<CameraSwitch>()) c->ClickSwitchCamera();
        break;
      case RunEventKind::Lights:
        if (ui) ui->LightsClick();
        break;
      case RunEventKind::Pause:
        if (ui) ui->PauseClick();
        break;
      case RunEventKind::Resume:
        if (ui) ui->ResumeClick();
        break;
      case RunEventKind::Tutorial:
        if (auto* t = engine_.FindObjectOfType<TutorialUI>()) t->OkClick();
        break;
      default: break;
    }
  }
  // Presses of earlier frames are behind us for good.
  while (nextEvent_ < run_.events.size() && run_.events[nextEvent_].frame < frame_) ++nextEvent_;
}

void RunReplayer::OnDriverRequest(DriverRequest& request) {
  while (requestStretch_ < run_.requests.size() && requestInStretch_ >= run_.requests[requestStretch_].count) {
    ++requestStretch_;
    requestInStretch_ = 0;
  }
  if (requestStretch_ >= run_.requests.size()) return;  // past the recording: the player's own input
  const RunRequest& r = run_.requests[requestStretch_].value;
  ++requestInStretch_;
  request.gas = r.gas;
  request.back = r.back;
  request.steer = r.steer;
  request.scheme = r.scheme;
  request.handbrake = r.handbrake;
}

}  // namespace hw
