#pragma once
// The main menu's controller: announces the menu to the host, leads on to the garage, opens more
// games through the host, runs the settings dialog and turns the back key into the host's "exit".
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class ControlsPage;
class Dropdown;
class GameObject;
class Settings;
class TypeBuilder;

class MenuNavigation : public Component {
 public:
  // The menu reads the back key before the gift dialog (Gift, default order 0) handles the same
  // press: `gift_dialog_showing` is then still what it was before that press, so the press that
  // closes the gift dialog does not also send "exit". Gift must keep an order above this one.
  static constexpr int kExecutionOrder = -10;

  // Scene-set.
  Ref<Settings> settings;            // "Settings": where the steering scheme is read and written
  Ref<GameObject> settings_dialog;
  bool gift_dialog_showing = false;  // written only by the gift dialog
  Ref<Dropdown> steering_dropdown;   // option index = stored scheme
  Ref<hw::ControlsPage> ControlsPage;  // opened over the settings; takes the back key while it shows

  bool dialog_showing() const { return dialog_showing_; }

  void Start() override;
  void Update() override;

  // The back key's action: leaves the key to an open gift dialog or controls page (drawn on top),
  // else closes the settings dialog, else asks the host to end the app.
  void Exit();
  void HideAllDialogs();
  void MoreGames();
  void Play();
  void SettingsClick();
  void RefreshSettings();
  void SteeringChange(Dropdown* target);

  static void Describe(TypeBuilder& t);

 private:
  bool dialog_showing_ = false;
};

}  // namespace hw
