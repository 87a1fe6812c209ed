// Camera projection and the screen-to-world ray that taps are cast along.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"

namespace hw {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() { engine.services().Get<RenderWorld>().screenSize = Vec2(1280, 720); }
  Camera* MakeCamera(const std::string& name, Vec3 pos, Vec3 euler) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(pos);
    o->transform().SetEulerAngles(euler);
    return o->AddComponent<Camera>();
  }
  Engine engine;
};

TEST_F(CameraTest, CentreRayGoesAlongForwardAndEdgesSpanTheFieldOfView) {
  Camera* cam = MakeCamera("Cam", {1, 2, 3}, {0, 90, 0});  // looking along +X
  Ray centre = cam->ScreenPointToRay({640, 360});
  EXPECT_NEAR(glm::length(centre.direction - Vec3(1, 0, 0)), 0.f, 1e-4f);
  EXPECT_NEAR(centre.origin.x, 1.f + cam->nearClipPlane, 1e-3f);
  // The top edge is half the vertical field of view above forward; up is +Y.
  Ray top = cam->ScreenPointToRay({640, 720});
  EXPECT_NEAR(math::Angle(top.direction, Vec3(1, 0, 0)), 30.f, 0.01f);
  EXPECT_GT(top.direction.y, 0.f);
  // Right of the screen is the camera's right: looking along +X in a left-handed frame, that is -Z.
  Ray right = cam->ScreenPointToRay({1280, 360});
  EXPECT_LT(right.direction.z, 0.f);
}

TEST_F(CameraTest, WorldToScreenAndBackMeet) {
  Camera* cam = MakeCamera("Cam", {0, 5, -10}, {20, 10, 0});
  Vec3 world(2, 1, 4);
  Vec3 s = cam->WorldToScreenPoint(world);
  Ray r = cam->ScreenPointToRay(Vec2(s));
  Vec3 toPoint = glm::normalize(world - r.origin);
  EXPECT_NEAR(glm::length(toPoint - r.direction), 0.f, 1e-3f);
  EXPECT_GT(s.z, 0.f);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneAndIgnoresTextureCameras) {
  Ray ray;
  EXPECT_FALSE(ScreenPointToWorldRay(engine, {0, 0}, ray));
  Camera* map = MakeCamera("Map", {0, 50, 0}, {90, 0, 0});
  map->targetTexture = "test-map";
  map->SetEnabled(false);
  map->SetEnabled(true);
  EXPECT_EQ(Camera::Main(engine), nullptr);
  Camera* first = MakeCamera("First", {0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::Main(engine), first);
  Camera* tagged = MakeCamera("Tagged", {0, 3, 0}, {0, 0, 0});
  tagged->gameObject()->tag = "MainCamera";
  EXPECT_EQ(Camera::Main(engine), tagged);
  ASSERT_TRUE(ScreenPointToWorldRay(engine, {640, 360}, ray));
  EXPECT_NEAR(ray.origin.y, 3.f, 1e-4f);
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(engine), first);
}

// Cameras of one engine that name one target draw into one picture (the last size asked for
// holds); a camera of another engine with that name draws into a picture of its own.
TEST_F(CameraTest, TargetsAreSharedByNameWithinAnEngineOnly) {
  auto target = [](Engine& e, const char* name, Vec2 size) {
    Camera* cam = e.CreateObject(name)->AddComponent<Camera>();
    cam->targetTexture = "map";
    cam->targetSize = size;
    cam->SetEnabled(false);
    cam->SetEnabled(true);
    return cam->target();
  };
  Engine other;
  TexturePtr first = target(engine, "First", {128, 128});
  TexturePtr second = target(engine, "Second", {256, 64});
  TexturePtr elsewhere = target(other, "Elsewhere", {128, 128});
  ASSERT_TRUE(first && second && elsewhere);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->width(), 256);
  EXPECT_EQ(first->height(), 64);
  EXPECT_NE(elsewhere, first);
  EXPECT_EQ(elsewhere->width(), 128);
}

}  // namespace
}  // namespace hw
