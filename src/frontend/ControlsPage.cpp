#include "frontend/ControlsPage.h"

#include <array>

#include "frontend/MenuNavigation.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ControlsText.h"
#include "profile/SettingsProfile.h"

namespace hw {

namespace {

const Vec4 kPanelColour{0.17f, 0.23f, 0.35f, 1.f};
const Vec4 kInUseColour{0.2f, 0.4f, 0.68f, 1.f};  // the device in use

}  // namespace

std::array<ControlsPage::Panel, 3> ControlsPage::Panels() const {
  return {Panel{keyboard_panel.get(), InputDevice::Keyboard}, Panel{pad_panel.get(), InputDevice::Pad},
          Panel{touch_panel.get(), InputDevice::Touch}};
}

void ControlsPage::Start() {
  if (page) page->SetActive(false);
}

bool ControlsPage::showing() const { return page && page->activeSelf(); }

void ControlsPage::Show() {
  Fill();
  Light(input().lastDevice());
  if (page) page->SetActive(true);
}

void ControlsPage::Hide() {
  if (page) page->SetActive(false);
}

void ControlsPage::Update() {
  if (!showing()) return;
  if (input().BackKeyDown()) {
    // The gift dialog, drawn over this page, closes first.
    if (MenuNavigation && MenuNavigation->gift_dialog_showing) return;
    Hide();
    return;
  }
  if (input().lastDevice() != lit_) Light(input().lastDevice());
}

void ControlsPage::Fill() {
  const SteeringScheme scheme = SteeringSchemeOfSetting(SettingsProfile::GetControls(engine()));
  if (scheme_text) scheme_text->text = "Steering: " + std::string(SteeringSchemeName(scheme)) + " (set in the settings)";
  for (Panel p : Panels()) {
    if (!p.image) continue;
    if (GameObject* lines = p.image->gameObject()->Find("Lines"))
      if (auto* t = lines->GetComponent<Text>()) t->text = ControlsList(p.device, scheme);
  }
}

void ControlsPage::Light(InputDevice device) {
  lit_ = device;
  for (Panel p : Panels()) {
    if (!p.image) continue;
    const bool on = p.device == device;
    p.image->color = on ? kInUseColour : kPanelColour;
    if (GameObject* mark = p.image->gameObject()->Find("InUse")) mark->SetActive(on);
  }
}

void ControlsPage::Describe(TypeBuilder& t) {
  t.Field("page", &ControlsPage::page)
      .Field("scheme_text", &ControlsPage::scheme_text)
      .Field("keyboard_panel", &ControlsPage::keyboard_panel)
      .Field("pad_panel", &ControlsPage::pad_panel)
      .Field("touch_panel", &ControlsPage::touch_panel)
      .Field("MenuNavigation", &ControlsPage::MenuNavigation)
      .Op("Show", &ControlsPage::Show)
      .Op("Hide", &ControlsPage::Hide);
}

}  // namespace hw
