#include "frontend/MenuNavigation.h"

#include "frontend/ControlsPage.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Dropdown.h"
#include "profile/Settings.h"
#include "shared/AndroidCaller.h"
#include "shared/LoadingPanel.h"

namespace hw {

void MenuNavigation::Start() {
  // Whatever the previous scene left behind (a slowed level dialog, paused sound), the menu runs
  // at normal speed with sound.
  time().SetTimeScale(1.f);
  AudioListener::SetPause(engine(), false);
  AndroidCaller::NativeCall::Call("start");
}

void MenuNavigation::Update() {
  if (input().BackKeyDown()) Exit();
}

void MenuNavigation::Exit() {
  // One press closes one thing, the topmost first: the gift dialog is drawn over the settings
  // dialog (the host may open it while the settings are up), so while it shows it takes the press
  // itself and the settings wait for the next one.
  if (gift_dialog_showing) return;
  if (ControlsPage && ControlsPage->showing()) return;
  if (dialog_showing_) {
    HideAllDialogs();
    return;
  }
  AndroidCaller::NativeCall::Call("exit");
}

void MenuNavigation::HideAllDialogs() {
  if (settings_dialog) settings_dialog->SetActive(false);
  dialog_showing_ = false;
}

void MenuNavigation::MoreGames() { AndroidCaller::NativeCall::Call("moregames"); }

void MenuNavigation::Play() {
  if (auto* panel = LoadingPanel::instance(engine())) panel->Show();
  engine().LoadScene("Garage");
}

void MenuNavigation::SettingsClick() {
  dialog_showing_ = true;
  if (settings_dialog) settings_dialog->SetActive(true);
  RefreshSettings();
}

void MenuNavigation::RefreshSettings() {
  if (!steering_dropdown || !settings) return;
  // Showing the stored scheme stores nothing: the change event is kept for the player's choices.
  steering_dropdown->SetValueWithoutNotify(settings->GetControls());
}

void MenuNavigation::SteeringChange(Dropdown* target) {
  if (!target || !settings) return;
  settings->SaveControls(target->value());
}

void MenuNavigation::Describe(TypeBuilder& t) {
  t.Field("Settings", &MenuNavigation::settings)
      .Field("settings_dialog", &MenuNavigation::settings_dialog)
      .Field("gift_dialog_showing", &MenuNavigation::gift_dialog_showing)
      .Field("steering_dropdown", &MenuNavigation::steering_dropdown)
      .Field("ControlsPage", &MenuNavigation::ControlsPage)
      .Op("Exit", &MenuNavigation::Exit)
      .Op("HideAllDialogs", &MenuNavigation::HideAllDialogs)
      .Op("MoreGames", &MenuNavigation::MoreGames)
      .Op("Play", &MenuNavigation::Play)
      .Op("SettingsClick", &MenuNavigation::SettingsClick)
      .Op("RefreshSettings", &MenuNavigation::RefreshSettings)
      .Op("SteeringChange", &MenuNavigation::SteeringChange);
}

}  // namespace hw
