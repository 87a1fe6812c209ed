// The level scene's player vehicle: which one comes up and how its controller is tuned.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/CameraSwitch.h"
#include "level/VehicleConfiguration.h"
#include "level/VehicleSelection.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "profile/Settings.h"

using namespace hw;
using namespace hw::test;

namespace {

struct Garage : LevelFixture {
  VehicleSelection* selection = nullptr;
  FollowCamera* camera = nullptr;
  std::vector<GameObject*> trucks;
  GameObject* outside = nullptr;

  // Builds the whole scene while its root is not yet activated, so the selection has its vehicles,
  // camera, settings and configuration when the frame runs. Store values must be set before this
  // call, since the tuning is read during start-up. With insideCameras false the trucks get no
  // "InsideCamera" child.
  void Build(int count, bool insideCameras = true) {
    GameObject* scene = Holder("Scene");
    outside = Child(scene, "MainCamera");
    camera = outside->AddComponent<FollowCamera>();
    selection = scene->AddComponent<VehicleSelection>();
    selection->VehicleConfiguration = scene->AddComponent<VehicleConfiguration>();
    selection->Settings = scene->AddComponent<Settings>();
    selection->Camera = camera;
    for (int i = 0; i < count; ++i) {
      GameObject* t = Child(scene, "Truck" + std::to_string(i), false);
      auto* car = t->AddComponent<VehicleController>();
      // These three starting values differ from what the tuning may write (0.1 for the delay,
      // false for the flags), so a test can tell a changed field from one left alone.
      car->gearShiftDelay = 0.4f;
      car->steeringWheel = true;
      car->tiltSteering = true;
      if (insideCameras) Child(t, "InsideCamera");
      trucks.push_back(t);
      selection->vehicles.emplace_back(t);
    }
    scene->SetActive(true);
    engine.RunFrames(1);
  }
  VehicleController* car(int i) { return trucks[static_cast<size_t>(i)]->GetComponent<VehicleController>(); }
};

}  // namespace

TEST(VehicleSetup, OnlyTheSelectedVehicleComesUpAndIsTunedFromItsStats) {
  Garage f;
  f.store.SetInt("firstrun", 1);
  f.store.SetInt("selected_vehicle", 2);
  f.store.SetFloat("vehicle_2_speed", 140.5f);
  f.store.SetFloat("vehicle_2_acceleration", 1800.f);
  f.store.SetFloat("vehicle_2_brakes", 2200.f);
  f.store.SetInt("controls", 1);
  f.Build(5);
  // With index 2 stored, truck 2 is active and trucks 0, 1, 3 and 4 stay off.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.trucks[static_cast<size_t>(i)]->activeSelf(), i == 2) << i;
  EXPECT_EQ(f.camera->target.get(), &f.trucks[2]->transform());
  VehicleController* car = f.car(2);
  // Exact comparison works here because 140.5, 1800 and 2200 are exactly representable as floats
  // and are passed on without arithmetic.
  EXPECT_EQ(car->maximumSpeed, 140.5f);
  EXPECT_EQ(car->engineTorque, 1800.f);
  EXPECT_EQ(car->brakeTorque, 2200.f);
  EXPECT_FLOAT_EQ(car->gearShiftDelay, 0.4f);  // not upgraded
  EXPECT_FALSE(car->tiltSteering);
  EXPECT_FALSE(car->steeringWheel);
  EXPECT_EQ(f.selection->CarController(), car);
  EXPECT_EQ(f.selection->insideCamera.get(), f.trucks[2]->Find("InsideCamera"));
  // The inside camera is found and remembered but stays off, so the level begins with the outside
  // view.
  EXPECT_FALSE(f.trucks[2]->Find("InsideCamera")->activeSelf());
}

TEST(VehicleSetup, SteeringSchemeAndGearShiftTable) {
  // Both steering flags start true in Build, so scheme 1 is the one that changes them. Scheme 7 is
  // outside the handled values and leaves the vehicle as it was. The upgrade counts 1 and 3 both
  // give 0.1, so the shorter delay depends on having an upgrade, not on how many.
  struct Case {
    int controls, upgraded;
    bool tilt, wheel;
    float shift;
  } cases[] = {
      {0, 0, true, true, 0.4f},   // tilt on, wheel left as the vehicle had it
      {1, 1, false, false, 0.1f},  // neither; an acceleration upgrade shortens the shift
      {2, 3, true, true, 0.1f},   // wheel on, tilt left as it was
      {7, 0, true, true, 0.4f},
  };
  for (auto& c : cases) {
    Garage f;
    // Without this the profile counts as new, and Settings would overwrite the chosen scheme with
    // 1 before the vehicle is tuned.
    f.store.SetInt("firstrun", 1);
    f.store.SetInt("controls", c.controls);
    f.store.SetInt("vehicle_0_acceleration_upgraded", c.upgraded);
    f.Build(1);
    EXPECT_EQ(f.car(0)->tiltSteering, c.tilt) << c.controls;
    EXPECT_EQ(f.car(0)->steeringWheel, c.wheel) << c.controls;
    EXPECT_FLOAT_EQ(f.car(0)->gearShiftDelay, c.shift) << c.controls;
  }
}

TEST(VehicleSetup, AnIndexOutOfRangeBringsUpNoVehicle) {
  Garage none;
  // With two trucks the valid indices are 0 and 1, so 9 must neither reach past the list nor fall
  // back to some other truck.
  none.store.SetInt("selected_vehicle", 9);
  none.Build(2);
  EXPECT_FALSE(none.trucks[0]->activeSelf());
  EXPECT_FALSE(none.trucks[1]->activeSelf());
}

// Registered instances are one per process, like the one engine of the game: one scene at a time.
TEST(VehicleSetup, MissingStatsAndNoInsideCamera) {
  Garage bare;
  // Nothing is stored, so the selected index also reads as 0 and the first truck comes up, though
  // its stats are all zero.
  bare.Build(1, /*insideCameras=*/false);
  EXPECT_TRUE(bare.trucks[0]->activeSelf());
  EXPECT_EQ(bare.car(0)->maximumSpeed, 0.f);  // absent keys read as 0
  EXPECT_EQ(bare.car(0)->brakeTorque, 0.f);
  EXPECT_FALSE(bare.selection->insideCamera);

  // The camera button leaves the outside camera on when there is no inside camera.
  GameObject* button = bare.engine.CreateObject("CameraButton");
  auto* sw = button->AddComponent<CameraSwitch>();
  sw->mainCamera = bare.outside;
  sw->ClickSwitchCamera();
  EXPECT_TRUE(bare.outside->activeSelf());
}

TEST(VehicleSetup, CameraButtonTogglesBetweenOutsideAndInside) {
  Garage f;
  f.Build(1);
  GameObject* inside = f.trucks[0]->Find("InsideCamera");
  auto* sw = f.engine.CreateObject("CameraButton")->AddComponent<CameraSwitch>();
  // Just the outside camera is assigned here. The switch has to find the inside camera of the
  // active truck by itself, so the garage must be built before the click.
  sw->mainCamera = f.outside;
  sw->ClickSwitchCamera();
  EXPECT_FALSE(f.outside->activeSelf());
  EXPECT_TRUE(inside->activeSelf());
  sw->ClickSwitchCamera();
  EXPECT_TRUE(f.outside->activeSelf());
  EXPECT_FALSE(inside->activeSelf());
}

TEST(VehicleSetup, SettingsResetsTheSchemeWhileTheProfileIsNew) {
  {
    // The inner scope destroys this garage before the next one is built, because two scenes must
    // not be alive at the same time.
    Garage f;
    f.store.SetInt("controls", 2);
    f.Build(1);
    EXPECT_EQ(f.store.GetInt("controls", 0), 1);  // firstrun still 0
  }
  Garage g;
  g.store.SetInt("controls", 2);
  g.store.SetInt("firstrun", 1);
  g.Build(1);
  EXPECT_EQ(g.store.GetInt("controls", 0), 2);
}
