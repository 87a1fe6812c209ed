#pragma once
// A headless engine with a physics world, flat ground and a four-wheeled truck carrying a
// VehicleController, driven by injected input.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleController.h"

namespace hw::test {

struct Truck {
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  VehicleController* controller = nullptr;
};

inline Truck BuildTruck(Engine& engine, Vec3 position = {0, 1.2f, 0}) {
  GameObject* ground = engine.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {4000, 1, 4000};
  ground->GetComponent<BoxCollider>()->RefreshShape();

  Truck t;
  t.root = engine.CreateObject("Truck");
  t.root->tag = "Player";
  t.root->transform().SetPosition(position);
  t.body = t.root->AddComponent<Rigidbody>();
  t.body->mass = 1500.f;
  t.body->centerOfMass = {0, -0.3f, 0};
  t.body->drag = 0.02f;
  GameObject* hull = engine.CreateObject("Hull", t.root);
  hull->AddComponent<BoxCollider>()->size = {2, 0.8f, 4.5f};
  hull->GetComponent<BoxCollider>()->RefreshShape();
  for (float z : {1.5f, -1.5f})
    for (float x : {-0.9f, 0.9f}) {
      GameObject* w = engine.CreateObject("Wheel", t.root);
      w->transform().SetLocalPosition({x, -0.2f, z});
      auto* wc = w->AddComponent<WheelCollider>();
      wc->radius = 0.45f;
      wc->suspensionSpring = 40000.f;
      wc->suspensionDamper = 5000.f;
    }
  t.controller = t.root->AddComponent<VehicleController>();
  return t;
}

class TruckFixture : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld physics{engine};
  Truck truck = BuildTruck(engine);
  InjectedInput& in = *engine.injectedInput();

  void SetUp() override { engine.RunFor(1.0); }  // settle on the springs
  void Gas(float v) { in.SetAxis("Vertical", v); }
  float Z() const { return truck.root->transform().position().z; }
};

}  // namespace hw::test
