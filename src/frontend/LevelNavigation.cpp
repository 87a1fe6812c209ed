/*
 * Leaves the level screen for another scene, showing the loading panel first if there is one. The
 * back key takes the same path as the garage control.
 */
#include "frontend/LevelNavigation.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "shared/LoadingPanel.h"

namespace hw {

void LevelNavigation::Update() {
  if (input().BackKeyDown()) GarageClick();
}

void LevelNavigation::GarageClick() {
  if (auto* panel = LoadingPanel::instance(engine())) panel->Show();
  engine().LoadScene("Garage");
}

// Reached only as an operation; no key in Update leads here.
void LevelNavigation::HomeClick() {
  if (auto* panel = LoadingPanel::instance(engine())) panel->Show();
  engine().LoadScene("Menu");
}

void LevelNavigation::Describe(TypeBuilder& t) {
  t.Op("GarageClick", &LevelNavigation::GarageClick).Op("HomeClick", &LevelNavigation::HomeClick);
}

}  // namespace hw
