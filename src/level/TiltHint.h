#pragma once
// The first time a player drives with tilt steering, a card on the HUD shows how tilt works: held
// level the truck goes straight, tilted by the shown angle it steers at full lock, and a marker on
// a gauge follows the phone as the player tries it. It waits for any tutorial box or dialog to go
// (the game back at full speed), shows once per profile (the "haulway_tilt_hint_shown" flag) and
// goes on OK or after `show_seconds` of driving.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class RectTransform;
class Text;
class TypeBuilder;
class VehicleController;

class TiltHint : public Component {
 public:
  // Scene-set.
  Ref<GameObject> hint;         // the card, inactive until shown
  Ref<RectTransform> marker;    // slides along the gauge, centred at its middle
  Ref<Text> range_text;         // may be absent: filled with the tilt that gives full lock
  float gauge_half_width = 250.f;  // reference units from the gauge's middle to full lock
  float show_seconds = 15.f;

  // The roll of the phone, in degrees, that steers at full lock for a controller's sensitivity.
  static float FullLockDegrees(float tiltSensitivity);

  bool showing() const { return showing_; }
  void Update() override;
  void OkClick();
  static void Describe(TypeBuilder& t);

 private:
  void Show(const VehicleController& car);
  bool decided_ = false;
  bool showing_ = false;
  float shownFor_ = 0.f;
};

}  // namespace hw
