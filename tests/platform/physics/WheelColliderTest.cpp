/*
 * Drops a 1000 kg cart on four sprung wheels onto flat ground and checks how it settles, drives
 * and brakes. The fixture builds ground and cart, then hangs a wheel object under each corner.
 * Each test steps the simulation first, because the cart starts above its resting height and has
 * to land before forces or contacts mean anything.
 */
#include "PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"

namespace hw::test {
namespace {

class WheelColliderTest : public PhysicsFixture {
 protected:
  GameObject* cart = nullptr;
  Rigidbody* rb = nullptr;
  std::vector<WheelCollider*> wheels;

  void SetUp() override {
    Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    cart = Box("Cart", {0, 1.2f, 0}, {2, 0.6f, 4});
    rb = Body(cart, 1000.f);
    for (float x : {-0.9f, 0.9f})
      for (float z : {-1.4f, 1.4f}) {
        GameObject* w = engine.CreateObject("Wheel", cart);
        w->transform().SetLocalPosition({x, -0.2f, z});
        wheels.push_back(w->AddComponent<WheelCollider>());
        wheels.back()->radius = 0.4f;
      }
  }
};

TEST_F(WheelColliderTest, FourWheelsCarryTheBodyOnTheirSprings) {
  Steps(200);
  float load = 1000.f * 9.81f / 4.f;
  for (WheelCollider* w : wheels) {
    ASSERT_TRUE(w->isGrounded());
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, load, load * 0.05f);
    EXPECT_NEAR(w->compression(), load / w->suspensionSpring, 0.01f);
    EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
  }
  // Mount 0.2 below the centre; wheel centre (travel - compression) further; radius to the ground.
  float expected = 0.4f + (0.3f - load / 35000.f) + 0.2f;
  // Worked through: each wheel carries 2452.5 N, which compresses a 35000 N/m spring by about
  // 0.07, so the cart's centre rests near 0.4 + 0.23 + 0.2 = 0.83.
  EXPECT_NEAR(cart->transform().position().y, expected, 0.01f);
  EXPECT_LT(glm::length(rb->velocity()), 0.01f);
}

TEST_F(WheelColliderTest, MotorTorqueDrivesAndBrakeTorqueStops) {
  Steps(50);
  for (WheelCollider* w : wheels) w->motorTorque = 300.f;
  Steps(100);
  float z = cart->transform().position().z;
  EXPECT_GT(rb->velocity().z, 2.f);
  EXPECT_GT(z, 1.f);
  EXPECT_GT(wheels[0]->rpm(), 0.f);
  WheelHit hit;
  ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
  EXPECT_LT(std::abs(hit.forwardSlip), 0.5f) << "gentle torque: the tyre grips";
  for (WheelCollider* w : wheels) {
    w->motorTorque = 0.f;
    w->brakeTorque = 2000.f;
  }
  Steps(150);
  EXPECT_LT(std::abs(rb->velocity().z), 0.05f);
}

TEST_F(WheelColliderTest, TheSuspensionRayIgnoresTriggers) {
  // The zone fills y from 0 to 0.2, just above the ground's top, so a ray that counted triggers
  // would report Zone instead of Ground.
  GameObject* zone = Box("Zone", {0, 0.1f, 0}, {10, 0.2f, 10});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  zone->GetComponent<Collider>()->RefreshShape();
  Steps(200);
  WheelHit hit;
  ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
}

}  // namespace
}  // namespace hw::test
