// A truck, its ground and its chase camera written as a scene file, the way levels describe them.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace hw::test {
namespace {

// The ground box is 1 thick and centred at -0.5, so its top lies at height 0. The wheels hang at
// 1.2 - 0.2 = 1.0 with a radius of 0.45, which leaves them 0.55 above the ground at the start, and
// the truck first drops.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [2000, 1, 2000]}]},
  {"name": "Truck", "tag": "Player", "position": [0, 1.2, 0], "components": [
     {"type": "Rigidbody", "mass": 1500, "centerOfMass": [0, -0.3, 0]},
     {"type": "VehicleController", "maximumSpeed": 70, "engineTorque": 3000, "brakeTorque": 2500,
      "gearShiftDelay": 0.3, "tiltSteering": false, "steeringWheel": true}],
   "children": [
     {"name": "Hull", "components": [{"type": "BoxCollider", "size": [2, 0.8, 4.5], "isTrigger": false}]},
     {"name": "FL", "position": [-0.9, -0.2, 1.5], "components": [{"type": "WheelCollider", "radius": 0.45}]},
     {"name": "FR", "position": [0.9, -0.2, 1.5], "components": [{"type": "WheelCollider", "radius": 0.45}]},
     {"name": "RL", "position": [-0.9, -0.2, -1.5], "components": [{"type": "WheelCollider", "radius": 0.45}]},
     {"name": "RR", "position": [0.9, -0.2, -1.5], "components": [{"type": "WheelCollider", "radius": 0.45}]}]},
  {"name": "Camera", "position": [0, 5, -20], "components": [
     {"type": "FollowCamera", "target": "Truck", "distance": 8, "height": 3}]}
]})";

TEST(VehicleScene, ATruckFromASceneFileDrivesAndIsChased) {
  // The scene can use just the types registered here, independent of the global registry. The
  // engine's config holds a pointer to this object, so it is declared first and outlives the
  // engine.
  TypeRegistry types;
  types.Register<BoxCollider>("BoxCollider");
  types.Register<Rigidbody>("Rigidbody");
  types.Register<WheelCollider>("WheelCollider");
  types.Register<VehicleController>("VehicleController");
  types.Register<FollowCamera>("FollowCamera");
  EngineConfig config;
  config.types = &types;
  Engine engine(config);
  // The physics world is created before the scene loads, so it is already there when the colliders
  // and the body come in.
  PhysicsWorld physics(engine);
  std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "vehicle_scene.json";
  // The unnamed stream is destroyed at the end of this statement, which closes the file before the
  // engine reads it.
  std::ofstream(file) << kScene;
  std::string error;
  ASSERT_TRUE(engine.LoadSceneFile(file.string(), "Scene", &error)) << error;

  auto* controller = engine.Find("Truck")->GetComponent<VehicleController>();
  ASSERT_NE(controller, nullptr);
  // These two values come from the truck's fields in the scene text, so they show that the loader
  // applied them to the component.
  EXPECT_EQ(controller->maximumSpeed, 70.f);
  EXPECT_EQ(controller->steeringScheme(), SteeringScheme::Wheel);
  engine.RunFor(1.0);
  // At a height of 0.9 the wheel mounts are 0.7 above the ground: 0.45 of radius and 0.25 of
  // suspension.
  EXPECT_NEAR(engine.Find("Truck")->transform().position().y, 0.9f, 0.15f) << "resting on its wheels";
  engine.injectedInput()->SetAxis("Vertical", 1.f);
  engine.RunFor(20.0);
  EXPECT_GT(controller->speed(), 65.f);
  EXPECT_LE(controller->speed(), 70.f + 1e-3f);
  Vec3 truck = engine.Find("Truck")->transform().position();
  Vec3 cam = engine.Find("Camera")->transform().position();
  // The scene asks for a distance of 8, and the tolerance of 1 leaves room for the camera to trail
  // a truck at full speed.
  EXPECT_NEAR(truck.z - cam.z, 8.f, 1.f);
  std::filesystem::remove(file);

  // The on-screen pedals and the camera are reachable by operation name, as UI bindings call them.
  EXPECT_TRUE(engine.DeliverMessage("Truck", "PressBrake", Arg{}));
  // Nothing but the message has touched this pedal, so the flag proves that the operation reached
  // the truck's controller.
  EXPECT_TRUE(controller->controls.brake);
  EXPECT_TRUE(engine.DeliverMessage("Camera", "ClearTarget", Arg{}));
  EXPECT_FALSE(engine.Find("Camera")->GetComponent<FollowCamera>()->target);
}

}  // namespace
}  // namespace hw::test
