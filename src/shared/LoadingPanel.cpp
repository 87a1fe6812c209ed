/*
 * Switches one overlay object on and off, and registers this component so that other code can
 * reach it through instance().
 */
#include "shared/LoadingPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void LoadingPanel::Start() {
  // Registers even when no overlay is set; Show and Hide then do nothing.
  RegisterUnconditionally();
  if (loading_panel) loading_panel->SetActive(false);
}

void LoadingPanel::Show() {
  if (loading_panel) loading_panel->SetActive(true);
}

void LoadingPanel::Hide() {
  if (loading_panel) loading_panel->SetActive(false);
}

void LoadingPanel::Describe(TypeBuilder& t) {
  t.Field("loading_panel", &LoadingPanel::loading_panel).Op("Show", &LoadingPanel::Show).Op("Hide", &LoadingPanel::Hide);
}

}  // namespace hw
