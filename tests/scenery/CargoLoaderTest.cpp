// A cargo level's load put on the vehicle the level came up with, and lost off it.
#include <gtest/gtest.h>

#include "level/CargoCrash.h"
#include "level/GameUI.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/vehicle/TruckFixture.h"
#include "scenery/CargoLoader.h"

using namespace hw;
using namespace hw::test;

namespace {

struct CargoLevel {
  MemoryProfileStore store;
  Engine engine;
  ProfileStore& useStore = UseProfileStore(engine, store);
  PhysicsWorld physics{engine};
  GameObject* crash = nullptr;
  Truck truck;
  CargoLoader* loader = nullptr;
  std::vector<GameObject*> boxes;

  CargoLevel() {
    GameObject* hud = engine.CreateObject("HUD");
    hud->SetActive(false);
    auto* ui = hud->AddComponent<GameUI>();
    crash = engine.CreateObject("Crash", hud);
    ui->crash_dialog = crash;
    hud->SetActive(true);

    // The truck comes up somewhere else than the layout, turned, as a level's start marker puts it.
    truck = BuildTruck(engine, {30, 1.2f, -40});
    truck.root->transform().SetRotation(math::Euler({0, 90, 0}));

    // The layout: around the loader's origin as around the truck's; the hull's top is at 0.4.
    GameObject* load = engine.CreateObject("Cargo");
    load->transform().SetPosition({0, 0, 100});
    GameObject* zone = engine.CreateObject("Zone", load);
    zone->transform().SetLocalPosition({0, 1.4f, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2.2f, 1.8f, 4.4f};
    zone->AddComponent<CargoCrash>();
    loader = load->AddComponent<CargoLoader>();
    loader->zone = zone;
    for (float z : {-1.f, 1.f}) {
      GameObject* b = engine.CreateObject("Box", load);
      b->tag = "cargo";
      b->transform().SetLocalPosition({0, 0.95f, z});
      auto* rb = b->AddComponent<Rigidbody>();
      rb->mass = 50.f;
      b->AddComponent<BoxCollider>()->size = {1, 1, 1};
      loader->cargo.emplace_back(b);
      boxes.push_back(b);
    }
  }
  Vec3 OnTruck(GameObject* b) const { return truck.root->transform().InverseTransformPoint(b->transform().position()); }
};

}  // namespace

TEST(CargoLoader, PutsTheLoadOnTheTruckWhereverItStartsAndLosingItEndsTheRun) {
  CargoLevel f;
  f.engine.RunFor(1.0);
  ASSERT_TRUE(f.loader->loaded());
  EXPECT_EQ(f.loader->vehicle(), f.truck.root);
  EXPECT_EQ(f.engine.Find("Truck/Zone") != nullptr, true);
  for (GameObject* b : f.boxes) {
    Vec3 p = f.OnTruck(b);
    EXPECT_NEAR(p.x, 0.f, 0.1f);
    EXPECT_NEAR(p.y, 0.9f, 0.15f);  // resting on the hull
  }
  EXPECT_FALSE(f.crash->activeSelf());

  // A gentle drive keeps the load inside the zone, which rides with the truck.
  InjectedInput& in = *f.engine.injectedInput();
  in.SetAxis("Vertical", 0.3f);
  f.engine.RunFor(3.0);
  in.SetAxis("Vertical", 0.f);
  EXPECT_GT(glm::length(f.truck.root->transform().position() - Vec3(30, 1.2f, -40)), 3.f);
  EXPECT_FALSE(f.crash->activeSelf());

  // A box knocked off the side leaves the zone: the run is over.
  auto* rb = f.boxes[0]->GetComponent<Rigidbody>();
  rb->SetVelocity(f.truck.root->transform().right() * 8.f + Vec3(0, 3, 0));
  f.engine.RunFor(1.0);
  EXPECT_TRUE(f.crash->activeSelf());
}

TEST(CargoLoader, WaitsForTheVehicleToComeUp) {
  CargoLevel f;
  f.truck.root->SetActive(false);
  f.engine.RunFor(0.5);
  EXPECT_FALSE(f.loader->loaded());
  f.truck.root->SetActive(true);
  f.engine.RunFor(0.5);
  EXPECT_TRUE(f.loader->loaded());
}
