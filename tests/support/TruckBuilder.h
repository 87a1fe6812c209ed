#pragma once
// The four-wheeled truck the tests and benchmarks drive: a 1.5 t body with a hull box, four
// sprung wheels and a VehicleController, tagged "Player"; and the flat ground it drives on.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleController.h"

namespace hw::test {

struct Truck {
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  VehicleController* controller = nullptr;
};

// A 4 km wide slab with its top at y = 0.
inline GameObject* BuildGround(Engine& engine) {
  GameObject* ground = engine.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {4000, 1, 4000};
  ground->GetComponent<BoxCollider>()->RefreshShape();
  return ground;
}

// The truck alone, for a world that brings its own ground.
inline Truck BuildTruckOnly(Engine& engine, Vec3 position) {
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

// The ground and the truck standing on it.
inline Truck BuildTruck(Engine& engine, Vec3 position = {0, 1.2f, 0}) {
  BuildGround(engine);
  return BuildTruckOnly(engine, position);
}

}  // namespace hw::test
