/*
 * Handles the two ways out of the garage, back to the menu or on to level selection. Both show the
 * loading panel before asking for the next scene, so it is up while the load runs. The back key
 * and the Back operation share one path.
 */
#include "garage/NavigationController.h"

#include "garage/DialogController.h"
#include "garage/GarageController.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Input.h"
#include "platform/core/TypeBuilder.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"
#include "shared/AndroidCaller.h"
#include "shared/LoadingPanel.h"

namespace hw {

namespace {
void ShowLoadingPanel(Engine& engine) {
  if (LoadingPanel* panel = LoadingPanel::instance(engine)) panel->Show();
}
}  // namespace

void NavigationController::Back() {
  // An open dialog uses up the press: the first Back closes it, the next one leaves.
  if (DialogController && DialogController->dialog_showing) {
    DialogController->HideAllDialogs();
    return;
  }
  ShowLoadingPanel(engine());
  engine().LoadScene("Menu");
}

void NavigationController::PlayClick() {
  if (!GarageController) return;
  const int s = GarageController->active;
  // A vehicle not owned can't be taken to a level; the click does nothing.
  if (profile::ReadInt(engine(), keys::VehicleUnlocked(s)) != 1) return;
  // Stored before the scene changes, because active belongs to this garage and the choice must
  // outlive it.
  profile::WriteInt(engine(), keys::kSelectedVehicle, s);
  AndroidCaller::NativeCall::Call("garageclosed");
  ShowLoadingPanel(engine());
  engine().LoadScene("SelectLevel");
}

void NavigationController::Update() {
  if (input().BackKeyDown()) Back();
}

void NavigationController::Describe(TypeBuilder& t) {
  t.Field("DialogController", &NavigationController::DialogController)
      .Field("GarageController", &NavigationController::GarageController)
      .Op("Back", &NavigationController::Back)
      .Op("PlayClick", &NavigationController::PlayClick);
}

}  // namespace hw
