#pragma once
// A headless engine with a physics world, and builders for the objects the tests need.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hw::test {

// Counts fixed steps; at 60 frames per second a frame runs at most one 0.02 s step.
struct StepCounter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld physics{engine};
  StepCounter* counter = engine.CreateObject("StepCounter")->AddComponent<StepCounter>();

  GameObject* Box(const std::string& name, Vec3 pos, Vec3 size, GameObject* parent = nullptr) {
    GameObject* o = engine.CreateObject(name, parent);
    o->transform().SetPosition(pos);
    o->AddComponent<BoxCollider>()->size = size;
    o->GetComponent<BoxCollider>()->RefreshShape();
    return o;
  }
  GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
  Rigidbody* Body(GameObject* o, float mass = 1.f) {
    auto* rb = o->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
  }
  // Runs 60 Hz frames until exactly n more physics steps have run.
  void Steps(int n) {
    int target = counter->steps + n;
    while (counter->steps < target) engine.RunFrames(1);
  }
};

}  // namespace hw::test
