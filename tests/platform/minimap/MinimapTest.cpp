// The minimap's camera, its corner of the HUD and its one profile key.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapProfile.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"

namespace hw {
namespace {

// Keeps the profile's floats in a map and logs each key asked for, whether or not it was found,
// and each key written. A test can then show which keys were touched, not just which value came
// back.
class FakeProfile : public MinimapProfile {
 public:
  std::map<std::string, float> floats;
  std::vector<std::string> reads, writes;
  bool ReadFloat(const std::string& key, float& out) override {
    reads.push_back(key);
    auto it = floats.find(key);
    if (it == floats.end()) return false;
    out = it->second;
    return true;
  }
  void WriteFloat(const std::string& key, float v) override {
    writes.push_back(key);
    floats[key] = v;
  }
};

class MinimapTest : public ::testing::Test {
 protected:
  MinimapTest() : renderer(engine, std::make_unique<NullRenderBackend>()) { Minimap::SetProfile(engine, &profile); }
  Minimap* Make() {
    GameObject* o = engine.CreateObject("Minimap");
    o->SetActive(false);
    auto* m = o->AddComponent<Minimap>();
    truck = engine.CreateObject("Truck");
    truck->transform().SetPosition({10, 2, 30});
    truck->transform().SetEulerAngles({0, 90, 0});
    m->SetTarget(truck);
    o->SetActive(true);
    return m;
  }
  FakeProfile profile;
  Engine engine;
  Renderer renderer;
  GameObject* truck = nullptr;
};

TEST_F(MinimapTest, HeightComesFromTheProfileOrTheDefault) {
  Minimap* m = Make();
  EXPECT_FLOAT_EQ(m->cameraHeight(), m->defaultCameraHeight);
  profile.floats[Minimap::kHeightKey] = 120.f;
  // A second minimap in the same engine: it has to read the stored 120 for itself instead of
  // inheriting anything from the first.
  Minimap* again = Make();
  EXPECT_FLOAT_EQ(again->cameraHeight(), 120.f);
  again->SetCameraHeight(5000.f);  // clamped before it is kept
  EXPECT_FLOAT_EQ(profile.floats[Minimap::kHeightKey], again->maxCameraHeight);
  for (auto& k : profile.reads) EXPECT_EQ(k, "MinimapCameraHeight");
  for (auto& k : profile.writes) EXPECT_EQ(k, "MinimapCameraHeight");
}

// The profile belongs to the engine: a second game in the process without one keeps the default
// height and leaves the first one's profile alone, and one detached reads the default again.
TEST_F(MinimapTest, EachEngineHasItsOwnProfile) {
  profile.floats[Minimap::kHeightKey] = 120.f;
  Engine other;
  Minimap* elsewhere = other.CreateObject("Minimap")->AddComponent<Minimap>();
  EXPECT_FLOAT_EQ(elsewhere->cameraHeight(), elsewhere->defaultCameraHeight);
  elsewhere->SetCameraHeight(200.f);
  EXPECT_FLOAT_EQ(profile.floats[Minimap::kHeightKey], 120.f);
  EXPECT_NE(elsewhere->camera()->target(), Make()->camera()->target());  // one picture each
  Minimap::SetProfile(engine, nullptr);
  EXPECT_FLOAT_EQ(Make()->cameraHeight(), elsewhere->defaultCameraHeight);
}

TEST_F(MinimapTest, CameraLooksDownOnTheTargetAndTurnsWithIt) {
  Minimap* m = Make();
  engine.RunFrames(1);
  Camera* cam = m->camera();
  ASSERT_NE(cam, nullptr);
  // The height is measured from the target, not from the ground: the truck stands at y = 2, so the
  // camera belongs at 2 + cameraHeight().
  EXPECT_NEAR(glm::length(cam->transform().position() - Vec3(10, 2 + m->cameraHeight(), 30)), 0.f, 1e-3f);
  EXPECT_NEAR(glm::length(cam->transform().forward() - Vec3(0, -1, 0)), 0.f, 1e-4f);
  // The top of the map is where the truck is heading (+X).
  EXPECT_NEAR(glm::length(cam->transform().up() - Vec3(1, 0, 0)), 0.f, 1e-4f);
  EXPECT_NE(Camera::Main(engine), cam);  // draws into its texture, never the window
  truck->transform().SetPosition({0, 0, 0});
  engine.RunFrames(1);
  EXPECT_NEAR(cam->transform().position().x, 0.f, 1e-4f);
  // A renderer frame draws the map pass first, then shows it in the corner.
  RenderFrame f = renderer.BuildFrame();
  ASSERT_FALSE(f.passes.empty());
  EXPECT_TRUE(f.passes.front().target);
  bool shown = false;
  for (auto& q : f.overlay) shown = shown || q.texture == cam->target();
  EXPECT_TRUE(shown);
}

TEST_F(MinimapTest, CornerRectangleScalesWithTheWindow) {
  Minimap* m = Make();
  Vec4 r = m->ScreenRect({1280, 720});
  // The map is a 220 unit square, 16 in from the edges, given as left, bottom, right, top: here
  // 1044, 484, 1264, 704. At twice the window size the margin becomes 32 and the side 440.
  EXPECT_EQ(r, Vec4(1280 - 16 - 220, 720 - 16 - 220, 1280 - 16, 720 - 16));
  m->corner = "BottomLeft";
  EXPECT_EQ(m->ScreenRect({2560, 1440}), Vec4(32, 32, 32 + 440, 32 + 440));
}

}  // namespace
}  // namespace hw
