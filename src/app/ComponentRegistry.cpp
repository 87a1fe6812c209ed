#include "app/ComponentRegistry.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "frontend/Gift.h"
#include "frontend/HouseIconLoader.h"
#include "frontend/LevelNavigation.h"
#include "frontend/LoadingPanel.h"
#include "frontend/LoadingStart.h"
#include "frontend/SocialClick.h"
#include "frontend/SocialReward.h"
#include "garage/BuyVehicleController.h"
#include "garage/DialogController.h"
#include "garage/GarageController.h"
#include "garage/NavigationController.h"
#include "garage/RotateObject.h"
#include "garage/TouchArea.h"
#include "level/LevelSelection.h"
#include "level/TutorialUI.h"
#include "platform/minimap/Minimap.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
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
  r.Register<Camera>("Camera");
  r.Register<Light>("Light");
  r.Register<MeshRenderer>("MeshRenderer");
  r.Register<ParticleSystem>("ParticleSystem");
  r.Register<Animation>("Animation");

  // --- platform/ui ---
  r.Register<Canvas>("Canvas");
  r.Register<RectTransform>("RectTransform");
  r.Register<Text>("Text");
  r.Register<Image>("Image");
  r.Register<Button>("Button");
  r.Register<Slider>("Slider");
  r.Register<Dropdown>("Dropdown");
  r.Register<PointerEvents>("PointerEvents");

  // --- platform/audio, platform/minimap ---
  r.Register<AudioSource>("AudioSource");
  r.Register<Minimap>("Minimap");

  // --- profile ---
  r.Register<CoinsController>("CoinsController");
  r.Register<VehicleSettings>("VehicleSettings");
  r.Register<UpgradeController>("UpgradeController");

  // --- level ---
  r.Register<LevelSelection>("LevelSelection");
  r.Register<TutorialUI>("TutorialUI");

  // --- garage ---
  r.Register<GarageController>("GarageController");
  r.Register<RotateObject>("RotateObject");
  r.Register<TouchArea>("TouchArea");
  r.Register<BuyVehicleController>("BuyVehicleController");
  r.Register<DialogController>("DialogController");
  r.Register<NavigationController>("NavigationController");

  // --- frontend ---
  r.Register<LoadingStart>("LoadingStart");
  r.Register<LoadingPanel>("LoadingPanel");
  r.Register<LevelNavigation>("LevelNavigation");
  r.Register<SocialReward>("SocialReward");
  r.Register<SocialClick>("SocialClick");
  r.Register<Gift>("Gift");
  r.Register<HouseIconLoader>("HouseIconLoader");

  // --- arcade ---

  // --- scenery ---
}

}  // namespace hw
