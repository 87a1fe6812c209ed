/*
 * Runs the showroom around one index, active. The arrows move it, ResetVehicles switches the
 * matching object on and the others off, and RefreshGUI redraws the texts, sliders, buttons and
 * lock overlay for it. Stats, prices and coins come from the profile controllers on each redraw,
 * so whoever changes the profile must call RefreshGUI afterwards. First-run defaults are written
 * before the first redraw, which would otherwise show a profile not yet set up.
 */
#include "garage/GarageController.h"

#include <string>

#include "garage/BuyVehicleController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/CoinsController.h"
#include "profile/FirstRunDefaults.h"
#include "shared/SaveFailureNotice.h"
#include "profile/UpgradeController.h"
#include "profile/VehicleSettings.h"
#include "shared/AndroidCaller.h"

namespace hw {

namespace {

// The test is strict: with a maximum of 10, a stat at 9 can still be upgraded and one at 10 can't.
// It reads the slider, not the profile, so the slider must be set first.
bool BelowCeiling(const Slider& s) { return s.value() < s.maxValue; }

void SetActiveIf(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void GarageController::Start() {
  // A level left from a slowed or paused dialog must not slow or mute the garage.
  time().SetTimeScale(1.f);
  AudioListener::SetPause(engine(), false);
  AndroidCaller::NativeCall::Call("garageopened");
  // Has to come before ResetVehicles, whose refresh reads the stats, prices and coins these
  // defaults provide.
  SetDefaultSettings();
  ResetVehicles();
}

void GarageController::SetDefaultSettings() {
  // Both are dereferenced below, so without either the step is skipped and the garage still opens.
  if (!UpgradeController || !CoinsController) {
    Debug::LogWarning("GarageController: no UpgradeController or CoinsController; first-run defaults not written");
    return;
  }
  std::vector<VehicleSettings*> settings;
  settings.reserve(vehicles.size());
  // An empty slot or a vehicle without settings adds a null instead of being skipped, so an index
  // in settings stays the vehicle index.
  for (auto& v : vehicles) settings.push_back(v ? v->GetComponent<VehicleSettings>() : nullptr);
  // Only a failed save is reported to the player; the other outcomes pass silently.
  if (FirstRunDefaults::WriteIfNewProfile(engine(), settings, *UpgradeController, *CoinsController) ==
      FirstRunDefaults::Outcome::NotSaved)
    SaveFailureNotice::Show(engine(), "The new garage was not set up; it will be on your next visit.");
}

// Makes the object at active the only visible one in the list. Empty slots are passed over, and
// the redraw happens only when the slot at active holds an object.
void GarageController::ResetVehicles() {
  for (int i = 0; i < vehicleCount(); ++i) {
    if (!vehicles[static_cast<size_t>(i)]) continue;
    if (i == active) {
      vehicles[static_cast<size_t>(i)]->SetActive(true);
      RefreshGUI();
    } else {
      vehicles[static_cast<size_t>(i)]->SetActive(false);
    }
  }
}

// SetSliders must run before SetUpgrades and SetUpgradeButtons, since both compare the slider's
// value with its maximum. In the other order they would judge the previous vehicle, or the stat
// before an upgrade.
void GarageController::RefreshGUI() {
  RefreshCoins();
  SetSliders();
  SetUpgrades();
  SetUpgradeButtons();
  if (BuyVehicleController) BuyVehicleController->RefreshLocked(active);
  SetGuiArrows();
}

void GarageController::RefreshCoins() {
  if (coins_text && CoinsController) coins_text->text = std::to_string(CoinsController->GetCurrentCoins());
}

void GarageController::PreviousVehicle() {
  if (vehicles.empty()) return;
  // Stops at the first vehicle instead of wrapping round: 1 goes to 0, and 0 stays 0.
  active = active - 1 < 0 ? 0 : active - 1;
  ResetVehicles();
}

void GarageController::NextVehicle() {
  // An empty list would make the last index below -1, so it is left alone.
  if (vehicles.empty()) return;
  active = active + 1;
  // Stops at the last vehicle. With three, 1 becomes 2 and is kept; 2 becomes 3, which is not
  // below 2, and is set back to 2.
  if (!(active < vehicleCount() - 1)) active = vehicleCount() - 1;
  ResetVehicles();
}

void GarageController::SetSliders() {
  if (!UpgradeController) return;
  // The slider keeps the stored stat within its own range: a stat above the ceiling shows as the
  // ceiling (and offers no upgrade), one below the minimum as the minimum.
  if (speed_slider) speed_slider->SetValueWithoutNotify(UpgradeController->GetSpeed(active));
  // Like the speed slider, set without notifying, so a redraw is not taken for a change made by
  // the player.
  if (acceleration_slider) acceleration_slider->SetValueWithoutNotify(UpgradeController->GetAcceleration(active));
  if (brakes_slider) brakes_slider->SetValueWithoutNotify(UpgradeController->GetBrakes(active));
}

void GarageController::SetUpgrades() {
  if (!UpgradeController) return;
  // A stat at its ceiling shows an empty price, matching the upgrade button that SetUpgradeButtons
  // hides. Without its slider the ceiling is unknown, so the text is left as it is.
  auto show = [](const Ref<Slider>& slider, const Ref<Text>& text, int32_t price) {
    if (!slider || !text) return;
    text->text = BelowCeiling(*slider) ? std::to_string(price) : std::string();
  };
  show(speed_slider, speed_price, UpgradeController->GetSpeedPrice(active));
  show(acceleration_slider, acceleration_price, UpgradeController->GetAccelerationPrice(active));
  show(brakes_slider, brakes_price, UpgradeController->GetBrakesPrice(active));
}

// Each button follows its own slider, and one whose slider is missing keeps its current state.
void GarageController::SetUpgradeButtons() {
  // Ownership plays no part: a locked vehicle shows its upgrade buttons too (its clicks are ignored).
  if (speed_slider) SetActiveIf(upgrade_speed, BelowCeiling(*speed_slider));
  if (acceleration_slider) SetActiveIf(upgrade_acceleration, BelowCeiling(*acceleration_slider));
  if (brakes_slider) SetActiveIf(upgrade_brakes, BelowCeiling(*brakes_slider));
}

// Hides the arrow that would lead nowhere: with three vehicles, index 0 shows only the right one,
// 1 both and 2 only the left. An empty list shows neither at index 0.
void GarageController::SetGuiArrows() {
  SetActiveIf(arrow_left, active > 0);
  SetActiveIf(arrow_right, active < vehicleCount() - 1);
}

// The result can also be null for a valid index whose slot is empty.
GameObject* GarageController::CurrentVehicle() const {
  if (active < 0 || active >= vehicleCount()) return nullptr;
  return vehicles[static_cast<size_t>(active)].get();
}

// On false, out keeps the caller's value, so the result has to be tested before the price is used.
bool GarageController::PriceOf(int i, int32_t& out) const {
  if (i < 0 || static_cast<size_t>(i) >= prices.size()) return false;
  out = prices[static_cast<size_t>(i)];
  return true;
}

namespace {
// An empty result means the scene has no such slider, which a reading of zero could not tell
// apart.
std::optional<GarageScreen::StatSlider> Reading(const Ref<Slider>& slider) {
  if (!slider) return std::nullopt;
  return GarageScreen::StatSlider{slider->value(), slider->maxValue};
}
}  // namespace

std::optional<GarageScreen::StatSlider> GarageController::SpeedSlider() const { return Reading(speed_slider); }
std::optional<GarageScreen::StatSlider> GarageController::AccelerationSlider() const {
  return Reading(acceleration_slider);
}
std::optional<GarageScreen::StatSlider> GarageController::BrakesSlider() const { return Reading(brakes_slider); }

// active is registered along with the references, so the scene can choose which vehicle the garage
// opens on.
void GarageController::Describe(TypeBuilder& t) {
  t.Field("speed_slider", &GarageController::speed_slider)
      .Field("acceleration_slider", &GarageController::acceleration_slider)
      .Field("brakes_slider", &GarageController::brakes_slider)
      .Field("vehicles", &GarageController::vehicles)
      .Field("prices", &GarageController::prices)
      .Field("active", &GarageController::active)
      .Field("arrow_left", &GarageController::arrow_left)
      .Field("arrow_right", &GarageController::arrow_right)
      .Field("UpgradeController", &GarageController::UpgradeController)
      .Field("speed_price", &GarageController::speed_price)
      .Field("acceleration_price", &GarageController::acceleration_price)
      .Field("brakes_price", &GarageController::brakes_price)
      .Field("upgrade_speed", &GarageController::upgrade_speed)
      .Field("upgrade_acceleration", &GarageController::upgrade_acceleration)
      .Field("upgrade_brakes", &GarageController::upgrade_brakes)
      .Field("CoinsController", &GarageController::CoinsController)
      .Field("coins_text", &GarageController::coins_text)
      .Field("BuyVehicleController", &GarageController::BuyVehicleController)
      .Op("RefreshGUI", &GarageController::RefreshGUI)
      .Op("RefreshCoins", &GarageController::RefreshCoins)
      .Op("PreviousVehicle", &GarageController::PreviousVehicle)
      .Op("NextVehicle", &GarageController::NextVehicle)
      .Op("SetUpgradeButtons", &GarageController::SetUpgradeButtons);
}

}  // namespace hw
