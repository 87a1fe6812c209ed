/*
 * Steers the selected truck along the level's checkpoints by refreshing an Autopilot component
 * after each engine update, and presses menu and dialog buttons when the settings ask for it.
 * AfterUpdate is the entry point: menus come first, then the driving, then the dialogs. The two
 * waits are kept as start times in real seconds, with a negative value meaning that no wait is
 * running. A scene change clears those times and the per-level lookup.
 */
#include "app/AutopilotSystem.h"

#include "frontend/LevelGUI.h"
#include "frontend/MenuNavigation.h"
#include "garage/NavigationController.h"
#include "level/CheckpointController.h"
#include "level/GameUI.h"
#include "level/TutorialUI.h"
#include "level/VehicleSelection.h"
#include "platform/vehicle/VehicleController.h"
#include "scenery/Autopilot.h"
#include "shared/Tags.h"

namespace hw {

AutopilotSystem::AutopilotSystem(Engine& engine, Settings settings) : engine_(engine), settings_(settings) {
  engine_.AddSystem(this);
}

// The engine was given a raw pointer to this object, so it has to be withdrawn before the object
// goes away.
AutopilotSystem::~AutopilotSystem() { engine_.RemoveSystem(this); }

void AutopilotSystem::AfterUpdate() {
  // Stays ahead of the car and route check below, which returns early in a scene that lacks
  // either.
  if (settings_.playsMenus) PlayThroughMenus();
  VehicleSelection* selection = VehicleSelection::instance(engine_);
  VehicleController* car = selection ? selection->CarController() : nullptr;
  CheckpointController* route = CheckpointController::instance(engine_);
  if (!car || !route) return;

  // Looked up once per scene (with the cargo below): a scene-wide search every frame costs more
  // than the driving itself in a busy level.
  if (!levelKnown_) {
    // Set even when nothing is found, so a level without a tutorial or cargo is not searched
    // again. The lookup waits until a car and a route exist; cargo tagged later in the same scene
    // does not change the driving style.
    levelKnown_ = true;
    tutorial_ = Ref<TutorialUI>(engine_.FindObjectOfType<TutorialUI>());
    careful_ = !engine_.FindGameObjectsWithTag(tags::kCargo).empty();
  }
  if (TutorialUI* tutorial = tutorial_.get(); tutorial && tutorial->tutorial_gui && tutorial->tutorial_gui->ActiveInHierarchy())
    tutorial->OkClick();

  auto* pilot = car->gameObject()->GetComponent<Autopilot>();
  // The component sits on the car itself, so a newly selected car gets its own on the next update.
  if (!pilot) pilot = car->gameObject()->AddComponent<Autopilot>();
  // With cargo on the bed it drives as a careful player would: slowly, and slower still in turns.
  pilot->cruiseSpeed = careful_ ? 40.f : 120.f;
  pilot->cornerSpeed = careful_ ? 14.f : 28.f;
  pilot->fullLockAngle = careful_ ? 70.f : 35.f;
  pilot->brakingDecel = careful_ ? 2.f : 4.f;
  pilot->turnGrip = careful_ ? 1.5f : 4.f;
  const auto& points = route->checkpoints();
  auto at = [&](size_t i) {
    GameObject* o = i < points.size() ? points[i].get() : nullptr;
    return o ? Ref<Transform>(&o->transform()) : Ref<Transform>();
  };
  // The counter is used as an index into the checkpoints. With 5 checkpoints and a counter of 4,
  // the target is the last one and next is an empty Ref; at 5 both are empty.
  size_t current = static_cast<size_t>(route->counter);
  pilot->target = at(current);
  pilot->next = at(current + 1);

  if (settings_.keepGoing) ContinueFromDialogs();
}

void AutopilotSystem::PlayThroughMenus() {
  const std::string& scene = engine_.sceneName();
  if (scene != "Menu" && scene != "Garage" && scene != "SelectLevel") return;
  double now = engine_.time().realtimeSinceStartup();
  if (menuSince_ < 0.0) menuSince_ = now;
  if (now - menuSince_ < settings_.dialogSeconds) return;
  menuSince_ = now;  // one press per look; the scene change that follows starts the next look
  if (scene == "Menu") {
    if (auto* menu = engine_.FindObjectOfType<MenuNavigation>()) menu->Play();
  } else if (scene == "Garage") {
    if (auto* garage = engine_.FindObjectOfType<NavigationController>()) garage->PlayClick();
  } else if (auto* levels = engine_.FindObjectOfType<LevelGUI>(); levels && !levels->buttons.empty()) {
    levels->LevelClick(levels->buttons.front().get());  // level 1: next level takes it on from there
  }
}

void AutopilotSystem::StopDriving() {
  VehicleSelection* selection = VehicleSelection::instance(engine_);
  VehicleController* car = selection ? selection->CarController() : nullptr;
  // Does nothing without a selected car or an Autopilot on it. While this system stays registered,
  // the next AfterUpdate would add the component again.
  if (auto* pilot = car ? car->gameObject()->GetComponent<Autopilot>() : nullptr) engine_.Destroy(pilot);
}

void AutopilotSystem::ContinueFromDialogs() {
  GameUI* hud = GameUI::instance(engine_);
  if (!hud || !hud->dialog_showing) {
    dialogSince_ = -1.0;
    return;
  }
  double now = engine_.time().realtimeSinceStartup();
  // The wait starts at the first update that sees a dialog: with dialogSeconds 2.0, one seen at
  // 10.0 is answered at the first update from 12.0 on.
  if (dialogSince_ < 0.0) dialogSince_ = now;
  if (now - dialogSince_ < settings_.dialogSeconds) return;
  // Cleared before the click, so a dialog that stays up gets a fresh full wait instead of a click
  // on each update.
  dialogSince_ = -1.0;
  // The two finish dialogs are told apart by which one is active; any other showing dialog is
  // taken as a crash and restarts the level.
  if (hud->finish_dialog && hud->finish_dialog->activeSelf())
    hud->NextLevelClick();
  else if (hud->finish_game_dialog && hud->finish_game_dialog->activeSelf())
    hud->MainMenuClick();
  else
    hud->RestartClick();
}

}  // namespace hw
