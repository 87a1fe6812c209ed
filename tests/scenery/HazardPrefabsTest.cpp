// The hazard prefabs as the level scene places them, and the hazard demo scene that shows them.
#include <gtest/gtest.h>

#include "level/CloseEncounter.h"
#include "level/CrashDetector.h"
#include "level/Explode.h"
#include "level/GameUI.h"
#include "level/Hit.h"
#include "level/WaterSplash.h"
#include "platform/core/Input.h"
#include "platform/fracture/Fracture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/TruckFixture.h"
#include "profile/CoinsController.h"
#include "scenes/SceneHarness.h"
#include "scenery/CargoLoader.h"
#include "scenery/LevelGround.h"
#include "scenery/TrafficDriver.h"

using namespace hw;
using namespace hw::test;

namespace {

// Counts scene roots that are alive, active and carry exactly this name. Each comparison adds 0 or
// 1, so destroyed or switched-off objects and children nested under another object don't count.
int RootsNamed(Engine& e, const std::string& name) {
  int n = 0;
  for (auto& r : e.roots()) n += r->IsAlive() && r->ActiveInHierarchy() && r->name == name;
  return n;
}

}  // namespace

TEST(HazardPrefabs, EveryPrefabLoads) {
  SceneHarness s;
  for (const char* p : {"prefabs/TrafficCar.json", "prefabs/WaterHazard.json", "prefabs/Breakables.json",
                        "prefabs/BreakableCrate.json", "prefabs/BreakableFence.json", "prefabs/SignPost.json",
                        "prefabs/CargoBox.json", "prefabs/CargoZone.json", "prefabs/CargoLoad.json"}) {
    // Declared inside the loop so that a failure prints its own prefab's message, not one left
    // from an earlier path.
    std::string error;
    EXPECT_NE(s.engine.LoadPrefab(p, &error), nullptr) << p << ": " << error;
  }
}

// The lane is 60 long and driven at 10 units/s, so the car draws level with the truck at z = 0
// after 3 s and again, on the way back, after 9 s. Each pass should add 10 coins.
TEST(HazardPrefabs, TheTrafficCarPaysOnceForPassingAParkedTruck) {
  SceneHarness s;
  GameObject* systems = s.engine.CreateObject("Systems");
  auto* coins = systems->AddComponent<CoinsController>();
  Truck truck = BuildTruck(s.engine, {-2.f, 1.2f, 0.f});  // parked beside the lane
  s.engine.RunFor(1.0);
  GameObject* lane = s.engine.CreateObject("Lane");
  s.engine.CreateObject("P0", lane)->transform().SetPosition({2, 0, -30});
  s.engine.CreateObject("P1", lane)->transform().SetPosition({2, 0, 30});
  GameObject* car = s.engine.Instantiate(*s.engine.LoadPrefab("prefabs/TrafficCar.json"));
  // The instance is tied to this test's lane and coin counter before the engine runs another
  // frame.
  car->GetComponent<TrafficDriver>()->lane = lane;
  car->GetComponent<TrafficDriver>()->speed = 10.f;
  car->GetComponent<CloseEncounter>()->CoinsController = coins;
  s.engine.RunFor(5.0);  // up the lane past the truck, and on to the far end
  // After 5 s the car is 50 along from z = -30, so at about z = 20, well past the truck but short
  // of the turn at 30.
  EXPECT_GT(car->transform().position().z, 15.f);
  EXPECT_EQ(coins->GetCurrentCoins(), 10);
  EXPECT_EQ(car->tag, "traffic");
  EXPECT_NEAR(truck.root->transform().position().x, -2.f, 0.2f);  // passed beside, not through
  // 11 s of driving make 110 units: 60 up and 50 back, which ends near z = -20, beyond the truck
  // again.
  s.engine.RunFor(6.0);  // back down: a second pass
  EXPECT_EQ(coins->GetCurrentCoins(), 20);
}

TEST(HazardPrefabs, ASignPostHitHardLeavesItsWreckWhichClearsAway) {
  SceneHarness s;
  GameObject* sign = s.engine.Instantiate(*s.engine.LoadPrefab("prefabs/SignPost.json"), {0, 0, 10}, math::kIdentity);
  GameObject* ram = s.engine.CreateObject("Ram");
  ram->tag = "Player";
  ram->transform().SetPosition({0, 1.5f, 7});
  auto* body = ram->AddComponent<Rigidbody>();
  // There is no ground in this test, so without this the ram would fall instead of keeping its
  // height of 1.5.
  body->useGravity = false;
  body->mass = 3000.f;
  ram->AddComponent<BoxCollider>()->size = {2, 1, 2};
  // The object is already active when the size is set, so the collider's shape is refreshed to
  // match.
  ram->GetComponent<BoxCollider>()->RefreshShape();
  s.engine.RunFrames(1);
  body->SetVelocity({0, 0, 30});
  // A Ref turns false once its object is destroyed, whereas the raw pointer `sign` must not be
  // used after the hit.
  Ref<GameObject> alive(sign);
  // The ram starts 3 short of the sign and covers that in a tenth of a second at 30 units/s.
  s.engine.RunFrames(10);
  EXPECT_FALSE(alive);
  EXPECT_EQ(RootsNamed(s.engine, "SignWreck"), 1);
  s.engine.RunFor(5.1);
  EXPECT_EQ(RootsNamed(s.engine, "SignWreck"), 0);
}

TEST(HazardDemo, TrafficPassesTheTruckWhichBreaksTheFenceAndSplashesIntoThePond) {
  SceneHarness s;
  s.Load("HazardDemo");
  s.engine.RunFrames(60);
  EXPECT_EQ(s.store.GetInt("coins", 0), 10);
  EXPECT_EQ(s.engine.Find("Fence"), nullptr);
  EXPECT_GT(RootsNamed(s.engine, "Fragment"), 0);
  // The crate and the sign still stand, so the missing fence was broken by being struck and not by
  // a general clearing of the scene.
  EXPECT_NE(s.engine.Find("Crate"), nullptr);
  EXPECT_NE(s.engine.Find("Sign"), nullptr);
  GameObject* pond = s.engine.Find("Pond");
  EXPECT_TRUE(pond->GetComponent<WaterSplash>()->in_water());
  GameObject* splash = s.engine.Find("Pond/Splash");
  // A column, a sheet and mist: every part of the splash bursts.
  for (const char* part : {"Pond/Splash", "Pond/Splash/Sheet", "Pond/Splash/Mist"})
    EXPECT_GT(s.engine.Find(part)->GetComponent<ParticleSystem>()->particleCount(), 0) << part;
  Vec3 truck = s.engine.Find("Truck/Hull")->transform().position();
  // The splash is put 1 to the side of the truck and 3 ahead of it. Its x can be compared with the
  // truck's present x because the truck drives along z; its z has to be worked back to the moment
  // of entry.
  EXPECT_NEAR(splash->transform().position().x, truck.x - 1.f, 1e-3f);
  // Placed when the hull's front (3.1 ahead of the truck) reached the pond's near edge at z = 8;
  // the truck has driven on since.
  float entryZ = splash->transform().position().z - 3.f;
  // With the edge at 8 the truck was near z = 4.9 on entry, which puts the splash near z = 7.9.
  EXPECT_NEAR(entryZ + 3.1f, 8.f, 0.3f);
  EXPECT_LT(entryZ, truck.z);
}

TEST(HazardPrefabs, TheCargoLoadSitsOnEachOfTheLevelScenesTrucks) {
  for (int vehicle = 0; vehicle < 5; ++vehicle) {
    SceneHarness s;
    s.store.SetInt("firstrun", 1);
    s.store.SetInt("selected_vehicle", vehicle);
    s.Load("Scene");
    // The load is created 500 away along z, so boxes found at the truck's own bed height were
    // carried there by the loader.
    GameObject* load = s.engine.Instantiate(*s.engine.LoadPrefab("prefabs/CargoLoad.json"), {0, 0, 500}, math::kIdentity,
                                            s.engine.Find("Levels/Level0"));
    s.engine.RunFor(3.0);
    auto* loader = load->GetComponent<CargoLoader>();
    // Asserted because the checks below mean nothing until the load is on a truck; the number
    // printed tells which vehicle failed.
    ASSERT_TRUE(loader->loaded()) << vehicle;
    GameObject* truck = s.engine.Find("Vehicles/Truck" + std::to_string(vehicle));
    EXPECT_EQ(loader->vehicle(), truck);
    EXPECT_NE(truck->Find("Zone"), nullptr);
    for (const char* b : {"Box0", "Box1", "Box2"}) {
      // Measured in the truck's own space, so the height of the road under it and any tilt of the
      // truck don't affect the result.
      Vec3 p = truck->transform().InverseTransformPoint(load->Find(b)->transform().position());
      EXPECT_NEAR(p.y, 2.95f, 0.2f) << vehicle << " " << b;
    }
    // Boxes settling on the truck must not be taken for a crash.
    EXPECT_FALSE(s.engine.Find("HUD/CrashDialog")->activeSelf()) << vehicle;
  }
}

TEST(HazardPrefabs, TheLevelScenesTruckBreaksAFenceAndSinksInAPond) {
  SceneHarness s;
  // Truck 0 with its starting stats on level 0, its tutorial already seen.
  s.store.SetInt("firstrun", 1);
  s.store.SetInt("tutorial_0", 1);
  s.store.SetFloat("vehicle_0_speed", 110.f);
  s.store.SetFloat("vehicle_0_acceleration", 3000.f);
  s.store.SetFloat("vehicle_0_brakes", 1200.f);
  s.Load("Scene");
  GameObject* level = s.engine.Find("Levels/Level0");
  GameObject* breakables = s.engine.Find("Breakables");  // the level scene's one, with its break sound
  // Both on the road ahead, at the height of the ground there.
  auto* ground = s.engine.Find("Levels/Level0/Ground")->GetComponent<LevelGround>();
  // The ground's height varies from place to place, so a fixed y could leave the fence or the pond
  // buried or hanging in the air.
  Vec3 fenceAt(0.f, float(ground->HeightAt(0, 12)), 12.f), pondAt(0.f, float(ground->HeightAt(0, 45)), 45.f);
  GameObject* fence = s.engine.Instantiate(*s.engine.LoadPrefab("prefabs/BreakableFence.json"), fenceAt, math::kIdentity, level);
  // The fresh fence is pointed at the level scene's Fracture before it can be hit.
  fence->GetComponent<Explode>()->ex = breakables->GetComponent<Fracture>();
  GameObject* pond = s.engine.Instantiate(*s.engine.LoadPrefab("prefabs/WaterHazard.json"), pondAt, math::kIdentity, level);
  GameObject* truck = s.engine.Find("Vehicles/Truck0");
  ASSERT_NE(truck->GetComponent<CrashDetector>(), nullptr);  // the scene gives every truck one
  auto* camera = s.engine.Find("MainCamera")->GetComponent<FollowCamera>();
  // Taken before the drive, since the fence is expected to be destroyed during it.
  Ref<GameObject> fenceAlive(fence);

  // The axis stays at full throttle for the whole drive, with no steering: fence and pond both lie
  // at x = 0.
  s.engine.injectedInput()->SetAxis("Vertical", 1.f);
  // Stepping one frame at a time stops the drive as soon as the crash dialog opens, while the
  // splash still has particles to count. The limit of 720 frames ends the loop if the truck never
  // gets there, and the checks below then fail.
  for (int i = 0; i < 60 * 12 && !s.engine.Find("HUD/CrashDialog")->activeSelf(); ++i) s.engine.RunFrames(1);
  EXPECT_FALSE(fenceAlive);
  EXPECT_TRUE(pond->GetComponent<WaterSplash>()->in_water());
  EXPECT_GT(pond->Find("Splash")->GetComponent<ParticleSystem>()->particleCount(), 0);
  EXPECT_TRUE(s.engine.Find("HUD/CrashDialog")->activeSelf());
  // The camera has let go of the truck by the time the dialog shows.
  EXPECT_FALSE(camera->target);
  // The truck came to its end at the pond, not at the fence 33 units before it.
  EXPECT_LT(glm::length(truck->transform().position() - pondAt), 12.f);
}
