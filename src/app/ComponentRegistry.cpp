#include "app/ComponentRegistry.h"

#include "platform/core/TypeRegistry.h"
#include "frontend/LevelNavigation.h"
#include "level/LevelSelection.h"
#include "level/TutorialUI.h"
#include "frontend/LoadingPanel.h"
#include "frontend/LoadingStart.h"
#include "platform/ui/Slider.h"
#include "profile/CoinsController.h"
#include "profile/UpgradeController.h"
#include "profile/VehicleSettings.h"

// Each folder's component headers are included in its own block below.

namespace hw {

// The one list of every component type that a scene file may name.
void RegisterAllComponents(TypeRegistry& r) {
  // --- platform/physics ---

  // --- platform/vehicle, platform/fracture ---

  // --- platform/render ---

  // --- platform/ui ---
  r.Register<Slider>("Slider");

  // --- platform/audio, platform/minimap ---

  // --- profile ---
  r.Register<CoinsController>("CoinsController");
  r.Register<VehicleSettings>("VehicleSettings");
  r.Register<UpgradeController>("UpgradeController");

  // --- level ---
  r.Register<LevelSelection>("LevelSelection");
  r.Register<TutorialUI>("TutorialUI");

  // --- garage ---

  // --- frontend ---
  r.Register<LoadingStart>("LoadingStart");
  r.Register<LoadingPanel>("LoadingPanel");
  r.Register<LevelNavigation>("LevelNavigation");

  // --- arcade ---

  // --- scenery ---
}

}  // namespace hw
