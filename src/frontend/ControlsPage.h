#pragma once
// The controls page, opened from the settings and from a level's pause dialog: the keyboard's, a
// game controller's and the touch screen's controls under the stored steering scheme, side by
// side, with the device the player pressed with last lit up (it follows the player while the page
// is open). The back key closes it, one page per press, also over a level's dialog.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class Image;
class MenuNavigation;
class Text;
class TypeBuilder;

class ControlsPage : public Component {
 public:
  // Reads the back key after the menu (which leaves the press to this page while it shows) and
  // before the gift dialog, which may lie on top of it and then takes the press itself.
  static constexpr int kExecutionOrder = -5;

  // Scene-set.
  Ref<GameObject> page;  // shown while the page is open
  Ref<Text> scheme_text;
  // One panel per device, each with a "Lines" text for its controls and an "InUse" mark.
  Ref<Image> keyboard_panel;
  Ref<Image> pad_panel;
  Ref<Image> touch_panel;
  Ref<hw::MenuNavigation> MenuNavigation;  // the menu's, whose gift dialog may cover this page; unset in a level

  void Show();
  void Hide();
  bool showing() const;
  // The device lit up now.
  InputDevice lit() const { return lit_; }

  void Start() override;
  void Update() override;
  static void Describe(TypeBuilder& t);

 private:
  struct Panel {
    Image* image;
    InputDevice device;
  };
  std::array<Panel, 3> Panels() const;
  void Fill();
  void Light(InputDevice device);
  InputDevice lit_ = InputDevice::Keyboard;
};

}  // namespace hw
