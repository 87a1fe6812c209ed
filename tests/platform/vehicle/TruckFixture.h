#pragma once
// A headless engine with a physics world, flat ground and a four-wheeled truck carrying a
// VehicleController, driven by injected input.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TruckBuilder.h"

namespace hw::test {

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
