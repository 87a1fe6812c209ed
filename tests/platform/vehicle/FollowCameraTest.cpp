/*
 * Runs a follow camera on an engine without any scene file and checks its position against the
 * target's after a set time or number of frames. Expected places are computed from the camera's
 * own distance and height, so tuning those defaults does not break the tests.
 */
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/FollowCamera.h"

#include <gtest/gtest.h>

namespace hw::test {
namespace {

class FollowCameraTest : public ::testing::Test {
 protected:
  Engine engine;
  // Uses engine in its initialiser, so engine has to stay declared above it.
  GameObject* target = engine.CreateObject("Truck");
  FollowCamera* cam = engine.CreateObject("Camera")->AddComponent<FollowCamera>();
};

TEST_F(FollowCameraTest, SettlesBehindAndAboveItsTargetLookingAtIt) {
  target->transform().SetPosition({10, 0, 20});
  target->transform().SetEulerAngles({0, 90, 0});  // heading +X
  cam->SetTarget(&target->transform());
  engine.RunFor(5.0);
  Vec3 p = cam->transform().position();
  // Heading +X makes "behind" a smaller x: the camera sits at 10 minus distance, with z unchanged
  // at 20.
  EXPECT_NEAR(p.x, 10.f - cam->distance, 0.05f);
  EXPECT_NEAR(p.z, 20.f, 0.05f);
  EXPECT_NEAR(p.y, cam->height, 0.05f);
  Vec3 toTarget = glm::normalize(target->transform().position() + Vec3(0, cam->lookAtHeight, 0) - p);
  // Both vectors have unit length, so 0.999 allows an aim error of about 2.6 degrees.
  EXPECT_GT(glm::dot(cam->transform().forward(), toTarget), 0.999f);
}

TEST_F(FollowCameraTest, TurnsTheShorterWayAndLagsBehindATurn) {
  cam->SetTarget(&target->transform());
  engine.RunFor(5.0);
  target->transform().SetEulerAngles({0, 170, 0});
  engine.RunFrames(1);
  float yaw = cam->transform().eulerAngles().y;
  // From yaw 0 the shorter way to 170 is upwards. Turning the other way would read as negative or
  // close to 360 and fail one of the two bounds.
  EXPECT_GT(yaw, 1.f);
  EXPECT_LT(yaw, 170.f);
}

// A truck placed on a hill at a level's start, with the game paused under the first tip: the
// camera must already be behind it, not easing up from where the scene left it.
TEST_F(FollowCameraTest, MeetsANewOrPlacedTargetAtOnceEvenWithTimeStopped) {
  struct Case { const char* what; bool placeAfterSettling; };
  for (Case c : {Case{"new target", false}, Case{"target placed far away", true}}) {
    SCOPED_TRACE(c.what);
    // A fresh engine for each case, so the stopped clock and settled camera of one do not carry
    // into the next.
    Engine e;
    GameObject* truck = e.CreateObject("Truck");
    auto* camera = e.CreateObject("Camera")->AddComponent<FollowCamera>();
    camera->SetTarget(&truck->transform());
    if (c.placeAfterSettling) e.RunFor(2.0);
    truck->transform().SetPosition({0, 40, 300});
    truck->transform().SetEulerAngles({0, 90, 0});
    // With time stopped, easing makes no progress, so only a jump can bring the camera into place
    // within the single frame.
    e.time().SetTimeScale(0.f);
    e.RunFrames(1);
    Vec3 p = camera->transform().position();
    EXPECT_NEAR(p.x, -camera->distance, 0.05f);
    EXPECT_NEAR(p.y, 40.f + camera->height, 0.05f);
    EXPECT_NEAR(p.z, 300.f, 0.05f);
  }
}

TEST_F(FollowCameraTest, StopsWhenItsTargetIsClearedOrDestroyed) {
  cam->SetTarget(&target->transform());
  engine.RunFor(2.0);
  cam->ClearTarget();
  Vec3 before = cam->transform().position();
  // Moving the target shows whether the camera still follows it after the clear.
  target->transform().SetPosition({50, 0, 50});
  engine.RunFor(1.0);
  EXPECT_EQ(cam->transform().position(), before);

  // Following again first proves that the camera is live when its target is destroyed.
  cam->SetTarget(&target->transform());
  engine.RunFrames(1);
  EXPECT_NE(cam->transform().position(), before);
  engine.Destroy(target);
  engine.RunFrames(1);
  // Sampled one frame after the destroy; from here on the camera must not move at all.
  Vec3 after = cam->transform().position();
  engine.RunFor(0.5);
  EXPECT_EQ(cam->transform().position(), after);
}

}  // namespace
}  // namespace hw::test
