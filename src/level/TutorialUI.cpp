/*
 * Shows a level's boxes one after another, slowing the game while they are up. Start decides from
 * the level's profile flag whether to show them, OkClick moves counter_ on or closes them, and
 * Update keeps the first box's driving tip in step with the input device.
 */
#include "level/TutorialUI.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ControlsText.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"
#include "profile/SettingsProfile.h"

namespace hw {

void TutorialUI::Start() {
  std::string key = keys::Tutorial(profile::ReadInt(engine(), keys::kSelectedLevel));
  int shown = profile::ReadInt(engine(), key);
  // A level without boxes leaves both the time scale and the flag alone.
  if (tutorial_boxes.empty()) return;
  if (shown == 0 && show_only_once) {
    if (tutorial_gui) tutorial_gui->SetActive(true);
    ShowBox();
    // Set when the first box appears, not when the last is dismissed.
    profile::WriteInt(engine(), key, 1);
  } else if (show_only_once) {
    HideAll();
  } else {
    if (tutorial_gui) tutorial_gui->SetActive(true);
    ShowBox();
  }
}

void TutorialUI::Update() {
  if (!controls_text || counter_ != 0 || !tutorial_gui || !tutorial_gui->activeSelf()) return;
  std::string tip = FirstDrivingTip(input().lastDevice(), SteeringSchemeOfSetting(SettingsProfile::GetControls(engine())));
  if (controls_text->text != tip) controls_text->text = std::move(tip);
}

void TutorialUI::ShowBox() {
  time().SetTimeScale(kBoxTimeScale);
  for (size_t i = 0; i < tutorial_boxes.size(); ++i)
    if (GameObject* box = tutorial_boxes[i].get()) box->SetActive(static_cast<int>(i) == counter_);
}

void TutorialUI::HideAll() {
  time().SetTimeScale(1.f);
  if (tutorial_gui) tutorial_gui->SetActive(false);
}

void TutorialUI::OkClick() {
  // With three boxes, the third OK closes them. The cast matters: with no boxes, an unsigned size
  // minus 1 would wrap.
  if (counter_ < static_cast<int>(tutorial_boxes.size()) - 1) {
    ++counter_;
    ShowBox();
  } else {
    counter_ = 0;
    HideAll();
  }
}

void TutorialUI::Describe(TypeBuilder& t) {
  t.Field("tutorial_gui", &TutorialUI::tutorial_gui)
      .Field("show_only_once", &TutorialUI::show_only_once)
      .Field("tutorial_boxes", &TutorialUI::tutorial_boxes)
      .Field("controls_text", &TutorialUI::controls_text)
      .Op("OkClick", &TutorialUI::OkClick);
}

}  // namespace hw
