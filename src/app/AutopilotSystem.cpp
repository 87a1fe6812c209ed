#include "app/AutopilotSystem.h"

#include "level/CheckpointController.h"
#include "level/GameUI.h"
#include "level/TutorialUI.h"
#include "level/VehicleSelection.h"
#include "platform/vehicle/VehicleController.h"
#include "scenery/Autopilot.h"

namespace hw {

AutopilotSystem::AutopilotSystem(Engine& engine, Settings settings) : engine_(engine), settings_(settings) {
  engine_.AddSystem(this);
}

AutopilotSystem::~AutopilotSystem() { engine_.RemoveSystem(this); }

void AutopilotSystem::AfterUpdate() {
  VehicleSelection* selection = VehicleSelection::instance();
  VehicleController* car = selection ? selection->CarController() : nullptr;
  CheckpointController* route = CheckpointController::instance();
  if (!car || !route) return;

  if (auto* tutorial = engine_.FindObjectOfType<TutorialUI>(); tutorial && tutorial->tutorial_gui &&
                                                               tutorial->tutorial_gui->ActiveInHierarchy())
    tutorial->OkClick();

  auto* pilot = car->gameObject()->GetComponent<Autopilot>();
  if (!pilot) pilot = car->gameObject()->AddComponent<Autopilot>();
  // With cargo on the bed it drives as a careful player would: slowly, and slower still in turns.
  if (!carefulKnown_) {
    carefulKnown_ = true;
    careful_ = !engine_.FindGameObjectsWithTag("cargo").empty();
  }
  pilot->cruiseSpeed = careful_ ? 25.f : 60.f;
  pilot->cornerSpeed = careful_ ? 10.f : 22.f;
  pilot->fullLockAngle = careful_ ? 80.f : 35.f;
  const auto& points = route->checkpoints();
  size_t next = static_cast<size_t>(route->counter);
  GameObject* target = next < points.size() ? points[next].get() : nullptr;
  pilot->target = target ? Ref<Transform>(&target->transform()) : Ref<Transform>();

  if (settings_.keepGoing) ContinueFromDialogs();
}

void AutopilotSystem::StopDriving() {
  VehicleSelection* selection = VehicleSelection::instance();
  VehicleController* car = selection ? selection->CarController() : nullptr;
  if (auto* pilot = car ? car->gameObject()->GetComponent<Autopilot>() : nullptr) engine_.Destroy(pilot);
}

void AutopilotSystem::ContinueFromDialogs() {
  GameUI* hud = GameUI::instance();
  if (!hud || !hud->dialog_showing) {
    dialogSince_ = -1.0;
    return;
  }
  double now = engine_.time().realtimeSinceStartup();
  if (dialogSince_ < 0.0) dialogSince_ = now;
  if (now - dialogSince_ < settings_.dialogSeconds) return;
  dialogSince_ = -1.0;
  if (hud->finish_dialog && hud->finish_dialog->activeSelf())
    hud->NextLevelClick();
  else if (hud->finish_game_dialog && hud->finish_game_dialog->activeSelf())
    hud->MainMenuClick();
  else
    hud->RestartClick();
}

}  // namespace hw
