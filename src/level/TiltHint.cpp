#include "level/TiltHint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/VehicleSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

float TiltHint::FullLockDegrees(float tiltSensitivity) {
  // Steering is the sideways pull of gravity (sin of the roll, in g) times the sensitivity.
  if (!(tiltSensitivity > 1.f)) return 90.f;
  return glm::degrees(std::asin(1.f / tiltSensitivity));
}

void TiltHint::Show(const VehicleController& car) {
  showing_ = true;
  shownFor_ = 0.f;
  if (hint) hint->SetActive(true);
  if (Text* t = range_text.get())
    t->text = "Hold the phone level to drive straight; tilt it " +
              std::to_string(static_cast<int>(std::lround(FullLockDegrees(car.tiltSensitivity)))) +
              "\u00B0 either way to steer at full lock.";
  // Not a player's action: should the flag not be saved, the card only shows again next time.
  profile::WriteInt(engine(), keys::kTiltHintShown, 1);
}

void TiltHint::Update() {
  VehicleSelection* selection = VehicleSelection::instance(engine());
  VehicleController* car = selection ? selection->CarController() : nullptr;
  if (!decided_) {
    if (!car) return;
    if (car->steeringScheme() != SteeringScheme::Tilt || profile::ReadInt(engine(), keys::kTiltHintShown) != 0) {
      decided_ = true;
      return;
    }
    // A tutorial box or a dialog is up: the card waits until the player drives.
    if (time().timeScale() < 1.f) return;
    decided_ = true;
    Show(*car);
  }
  if (!showing_) return;
  if (RectTransform* m = marker.get()) {
    float steer = car ? std::clamp(input().acceleration().x * car->tiltSensitivity, -1.f, 1.f) : 0.f;
    m->anchoredPosition.x = steer * gauge_half_width;
  }
  shownFor_ += time().deltaTime();
  if (shownFor_ >= show_seconds) OkClick();
}

void TiltHint::OkClick() {
  showing_ = false;
  if (hint) hint->SetActive(false);
}

void TiltHint::Describe(TypeBuilder& t) {
  t.Field("hint", &TiltHint::hint)
      .Field("marker", &TiltHint::marker)
      .Field("range_text", &TiltHint::range_text)
      .Field("gauge_half_width", &TiltHint::gauge_half_width)
      .Field("show_seconds", &TiltHint::show_seconds)
      .Op("OkClick", &TiltHint::OkClick);
}

}  // namespace hw
