/*
 * Fills a TypeRegistry with the component classes that scene and prefab files can name, tying each
 * class to the string used as "type" in their JSON. The one function keeps no state of its own and
 * only makes Register calls, so the result lives wholly in the registry passed in. It has to run
 * before a scene is loaded, since the name in the file leads to the class through that registry.
 * Entries are grouped by the folder their headers come from.
 */
#include "app/ComponentRegistry.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicDuck.h"
#include "platform/core/TypeRegistry.h"

#include "frontend/ControlsPage.h"
#include "frontend/GhostSetting.h"
#include "frontend/Gift.h"
#include "frontend/HouseIconLoader.h"
#include "frontend/LevelBestTimes.h"
#include "frontend/LevelGUI.h"
#include "frontend/LevelNavigation.h"
#include "frontend/LoadingStart.h"
#include "frontend/MenuNavigation.h"
#include "frontend/GraphicsSettings.h"
#include "frontend/SoundSettings.h"
#include "frontend/SocialClick.h"
#include "frontend/SocialReward.h"
#include "garage/BuyVehicleController.h"
#include "garage/DialogController.h"
#include "garage/GarageController.h"
#include "garage/NavigationController.h"
#include "garage/RotateObject.h"
#include "garage/TouchArea.h"
#include "level/BasicCameraScript.h"
#include "level/BreakSound.h"
#include "level/CargoCrash.h"
#include "level/CameraSwitch.h"
#include "level/CheckpointController.h"
#include "level/CheckpointTrigger.h"
#include "level/CloseEncounter.h"
#include "level/CrashDetector.h"
#include "level/DriftBonus.h"
#include "level/EngineSound.h"
#include "level/Explode.h"
#include "level/Force.h"
#include "level/GameUI.h"
#include "level/Hit.h"
#include "level/IgnoreWater.h"
#include "level/LevelConfigInterface.h"
#include "level/FinishTimeText.h"
#include "level/LevelConfiguration.h"
#include "level/MedalTimes.h"
#include "level/LevelSelection.h"
#include "level/PoliceLights.h"
#include "level/TiltHint.h"
#include "level/TutorialUI.h"
#include "level/TyreScreech.h"
#include "level/collisionSound.h"
#include "level/HitRumble.h"
#include "level/VehicleConfiguration.h"
#include "level/VehicleSelection.h"
#include "level/WaterSplash.h"
#include "level/WheelRotator.h"
#include "level/destroyAfter.h"
#include "platform/minimap/Minimap.h"
#include "platform/ui/Slider.h"
// Each folder's component headers are included in its own block below.
// platform/physics
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"

#include "platform/fracture/Fracture.h"
#include "platform/fracture/FragmentLifetime.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RoadStrip.h"
#include "platform/render/Terrain.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchTarget.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/TouchDriving.h"
#include "platform/vehicle/VehicleController.h"
#include "profile/CoinsController.h"
#include "profile/Settings.h"
#include "profile/UpgradeController.h"
#include "profile/VehicleSettings.h"
#include "platform/fracture/Fracture.h"
#include "platform/fracture/FragmentLifetime.h"
// platform/vehicle, platform/fracture

// arcade
#include "arcade/GOdrive.h"
#include "arcade/GUIDEdrive.h"

// shared
#include "shared/LoadingPanel.h"
#include "shared/SceneLoadNotice.h"

// scenery
#include "scenery/Autopilot.h"
#include "scenery/CargoLoader.h"
#include "scenery/LevelGround.h"
#include "scenery/SceneryBatch.h"
#include "scenery/TrafficDriver.h"
#include "scenery/WheelDust.h"
#include "scenery/skidMarks.h"

namespace hw {

// The one list of every component type that a scene file may name.
void RegisterAllComponents(TypeRegistry& r) {
  // --- platform/physics ---
  r.Register<Rigidbody>("Rigidbody");
  // The template argument picks the class and the string is what files store. The two are tied
  // only here, so a class can be renamed while its string stays, but changing the string cuts off
  // scenes and prefabs that use the old one. A new component needs its header included above and
  // its own line in the matching group.
  r.Register<BoxCollider>("BoxCollider");
  r.Register<SphereCollider>("SphereCollider");
  r.Register<CapsuleCollider>("CapsuleCollider");
  r.Register<MeshCollider>("MeshCollider");
  r.Register<TerrainCollider>("TerrainCollider");
  r.Register<WheelCollider>("WheelCollider");

  // --- platform/vehicle, platform/fracture ---
  r.Register<VehicleController>("VehicleController");
  r.Register<FollowCamera>("FollowCamera");
  r.Register<TouchDriving>("TouchDriving");
  r.Register<Fracture>("Fracture");
  r.Register<FragmentLifetime>("FragmentLifetime");

  // --- platform/render ---
  r.Register<Camera>("Camera");
  r.Register<Light>("Light");
  r.Register<MeshRenderer>("MeshRenderer");
  r.Register<ParticleSystem>("ParticleSystem");
  r.Register<Animation>("Animation");
  r.Register<Terrain>("Terrain");
  r.Register<RoadStrip>("RoadStrip");

  // --- platform/ui ---
  r.Register<Canvas>("Canvas");
  // Keys beside "type" set the component's fields by name, so field names are bound to the files
  // just as type names are. In {"type": "RectTransform", "anchoredPosition": [-300, 200],
  // "sizeDelta": [200, 80]} the first key selects this entry and the other two each give a pair of
  // numbers.
  r.Register<RectTransform>("RectTransform");
  r.Register<Text>("Text");
  r.Register<Image>("Image");
  r.Register<Button>("Button");
  r.Register<Slider>("Slider");
  // A field can also take a list of strings: "options": ["a", "b", "c"] gives a Dropdown three
  // choices.
  r.Register<Dropdown>("Dropdown");
  r.Register<ModalDialog>("ModalDialog");
  r.Register<PointerEvents>("PointerEvents");
  r.Register<TouchTarget>("TouchTarget");

  // --- platform/audio, platform/minimap ---
  r.Register<AudioSource>("AudioSource");
  r.Register<MusicDuck>("MusicDuck");
  // A scene supplies the component but not its profile. AppServices hands that over with
  // Minimap::SetProfile and sets it back to null before the profile object is destroyed, so the
  // pointer does not outlive its target.
  r.Register<Minimap>("Minimap");

  // --- profile ---
  r.Register<CoinsController>("CoinsController");
  r.Register<VehicleSettings>("VehicleSettings");
  r.Register<UpgradeController>("UpgradeController");
  // This is the class Settings of namespace hw. AutopilotSystem and RunRecorder each nest a type
  // of the same name, which the unqualified name in this free function does not reach.
  r.Register<Settings>("Settings");

  // --- level ---
  r.Register<LevelSelection>("LevelSelection");
  r.Register<LevelConfiguration>("LevelConfiguration");
  r.Register<LevelConfigInterface>("LevelConfigInterface");
  r.Register<CheckpointController>("CheckpointController");
  r.Register<CheckpointTrigger>("CheckpointTrigger");
  r.Register<GameUI>("GameUI");
  r.Register<PoliceLights>("PoliceLights");
  r.Register<WheelRotator>("WheelRotator");
  r.Register<BasicCameraScript>("BasicCameraScript");
  r.Register<CameraSwitch>("CameraSwitch");
  r.Register<VehicleSelection>("VehicleSelection");
  r.Register<VehicleConfiguration>("VehicleConfiguration");
  r.Register<TutorialUI>("TutorialUI");
  r.Register<TiltHint>("TiltHint");
  r.Register<MedalTimes>("MedalTimes");
  r.Register<FinishTimeText>("FinishTimeText");
  r.Register<CloseEncounter>("CloseEncounter");
  r.Register<DriftBonus>("DriftBonus");
  r.Register<CrashDetector>("CrashDetector");
  r.Register<CargoCrash>("CargoCrash");
  r.Register<WaterSplash>("WaterSplash");
  r.Register<Explode>("Explode");
  r.Register<BreakSound>("BreakSound");
  r.Register<Hit>("Hit");
  // The class name starts in lower case and the string copies it exactly, as with collisionSound
  // and skidMarks below.
  r.Register<destroyAfter>("destroyAfter");
  r.Register<Force>("Force");
  r.Register<IgnoreWater>("IgnoreWater");
  r.Register<EngineSound>("EngineSound");
  r.Register<TyreScreech>("TyreScreech");
  r.Register<collisionSound>("collisionSound");
  r.Register<HitRumble>("HitRumble");

  // --- garage ---
  r.Register<GarageController>("GarageController");
  r.Register<RotateObject>("RotateObject");
  r.Register<TouchArea>("TouchArea");
  r.Register<BuyVehicleController>("BuyVehicleController");
  r.Register<DialogController>("DialogController");
  r.Register<NavigationController>("NavigationController");

  // --- frontend ---
  r.Register<LoadingStart>("LoadingStart");
  r.Register<LevelNavigation>("LevelNavigation");
  // Gift is also reached by name at run time: operations such as "SetData" are delivered to the
  // object holding it through Engine::DeliverMessage. In its scene entry the key "CoinsController"
  // is a field that names the object "Coins", not a second use of that type string.
  r.Register<Gift>("Gift");
  r.Register<ControlsPage>("ControlsPage");
  // The static DecodeIcon, which turns downloaded bytes into a Bitmap, can be called without a
  // component; only use from a scene file depends on this entry.
  r.Register<HouseIconLoader>("HouseIconLoader");
  r.Register<LevelGUI>("LevelGUI");
  r.Register<GhostSetting>("GhostSetting");
  r.Register<LevelBestTimes>("LevelBestTimes");
  r.Register<MenuNavigation>("MenuNavigation");
  // The stored quality does not wait for a scene with this component: AppServices calls the static
  // GraphicsSettings::ApplyStored at startup, right after SoundSettings::ApplyStored.
  r.Register<GraphicsSettings>("GraphicsSettings");
  r.Register<SoundSettings>("SoundSettings");
  r.Register<SocialClick>("SocialClick");
  r.Register<SocialReward>("SocialReward");

  // --- shared ---
  r.Register<LoadingPanel>("LoadingPanel");
  r.Register<SceneLoadNotice>("SceneLoadNotice");

  // --- arcade ---
  r.Register<GOdrive>("GOdrive");
  r.Register<GUIDEdrive>("GUIDEdrive");

  // --- scenery ---
  r.Register<TrafficDriver>("TrafficDriver");
  // Only the Autopilot component belongs here. AutopilotSystem, which puts one on the selected
  // truck, is an EngineSystem rather than a component of a game object, so it has no entry.
  r.Register<Autopilot>("Autopilot");
  r.Register<CargoLoader>("CargoLoader");
  r.Register<LevelGround>("LevelGround");
  r.Register<SceneryBatch>("SceneryBatch");
  r.Register<skidMarks>("skidMarks");
  r.Register<WheelDust>("WheelDust");
}

}  // namespace hw
