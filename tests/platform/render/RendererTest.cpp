// What the renderer hands to its backend: culled, grouped, with disabled renderers left out.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/AssetFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/OverlayDrawer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Terrain.h"

namespace hw {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  RendererTest() : renderer(engine, std::make_unique<NullRenderBackend>()) {
    GameObject* cam = engine.CreateObject("Cam");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
  }
  MeshRenderer* Box(Vec3 pos, const std::string& mesh = "box") {
    GameObject* o = engine.CreateObject("Box");
    o->transform().SetPosition(pos);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetMesh(GetMesh(mesh, FolderAssetFiles("assets")));
    return r;
  }
  Engine engine;
  Renderer renderer;
};

TEST_F(RendererTest, CullsWhatTheCameraCannotSee) {
  Box({0, 0, 0});
  Box({0, 0, -20});   // behind the camera
  Box({500, 0, 0});   // far to the side
  Box({0, 0, 2000});  // past the far plane
  RenderFrame f = renderer.BuildFrame();
  ASSERT_EQ(f.passes.size(), 1u);
  EXPECT_EQ(f.passes[0].items.size(), 1u);
  EXPECT_EQ(renderer.lastFrameStats().itemsCulled, 3);
}

TEST_F(RendererTest, DisabledRendererAndInactiveObjectDrawNothing) {
  MeshRenderer* a = Box({0, 0, 0});
  MeshRenderer* b = Box({1, 0, 0});
  a->SetEnabled(false);
  b->gameObject()->SetActive(false);
  EXPECT_TRUE(renderer.BuildFrame().passes[0].items.empty());
  a->SetEnabled(true);
  EXPECT_EQ(renderer.BuildFrame().passes[0].items.size(), 1u);
}

TEST_F(RendererTest, ManyBoxesShareOneDrawCall) {
  for (int i = 0; i < 200; ++i) Box({static_cast<float>(i % 20) - 10.f, static_cast<float>(i / 20) - 5.f, 20.f});
  Box({0, 0, 5}, "sphere");
  engine.RunFrames(1);
  EXPECT_EQ(renderer.lastFrameStats().itemsDrawn, 201);
  EXPECT_EQ(renderer.lastFrameStats().drawCalls, 2);
}

// Scenery has a distance past which it is not drawn; anything without one is drawn out to the
// far plane. A renderer with a far mesh draws it once its box is past the far distance.
TEST_F(RendererTest, ScenerySkipsPastItsDistanceAndFarRenderersDrawTheirFarMesh) {
  struct Case {
    float z;             // the camera looks along +Z from z = -10
    float cullDistance;  // 0: none
    bool drawn;
  };
  const Case cases[] = {{790, 0, true}, {39, 50, true}, {41, 50, false}, {300, 200, false}};
  for (const Case& c : cases) {
    MeshRenderer* r = Box({0, 0, c.z});
    r->cullDistance = c.cullDistance;
    RenderFrame f = renderer.BuildFrame();
    EXPECT_EQ(f.passes[0].items.size(), c.drawn ? 1u : 0u) << "box at z " << c.z;
    engine.Destroy(r->gameObject());
    engine.RunFrames(1);
  }
  const MeshPtr sphere = GetMesh("sphere", FolderAssetFiles("assets"));
  for (float z : {20.f, 60.f}) {
    MeshRenderer* r = Box({0, 0, z});
    r->SetFarMesh(sphere, 50.f);
    RenderFrame f = renderer.BuildFrame();
    ASSERT_EQ(f.passes[0].items.size(), 1u);
    EXPECT_EQ(f.passes[0].items[0].mesh == sphere, z > 50.f) << "box at z " << z;
    engine.Destroy(r->gameObject());
    engine.RunFrames(1);
  }
}

// A big terrain is drawn in tiles: a camera on it looking one way draws only the tiles before
// it, and the far ones in their coarse meshes.
TEST_F(RendererTest, ATiledTerrainDrawsTheTilesInViewAndTheFarOnesCoarse) {
  GameObject* ground = engine.CreateObject("Ground");
  ground->transform().SetPosition({-500, -2, -500});
  auto* t = ground->AddComponent<Terrain>();
  t->size = Vec3(1000, 40, 1000);
  const int n = 4 * Terrain::kTileCells + 1;
  std::vector<float> h(static_cast<size_t>(n) * n);
  for (size_t i = 0; i < h.size(); ++i) h[i] = static_cast<float>(i % 7);
  t->SetHeights(h, n, n);
  ASSERT_EQ(ground->children().size(), 16u);
  RenderFrame f = renderer.BuildFrame();
  size_t fine = 0, coarse = 0;
  for (const DrawItem& item : f.passes[0].items) {
    if (item.mesh->indices.size() >= 6u * Terrain::kTileCells * Terrain::kTileCells) ++fine;
    else ++coarse;
  }
  EXPECT_GE(fine, 1u);   // the tiles round the camera
  EXPECT_GE(coarse, 1u);  // the tiles out ahead
  EXPECT_LT(fine + coarse, 16u);  // none behind the camera
  // Its heights are those it was given, tiles or not.
  EXPECT_FLOAT_EQ(t->SampleHeight({-500, 0, -500}), -2.f);
}

TEST_F(RendererTest, PointLightsNeverTakeTheSunsPlaceAndTheNearestFourCount) {
  for (int i = 0; i < 6; ++i) {
    GameObject* o = engine.CreateObject("Lamp");
    o->transform().SetPosition({0, 0, static_cast<float>(i * 10)});  // the camera is at z = -10
    auto* l = o->AddComponent<Light>();
    l->type = LightType::Point;
    l->color = Vec4(0, 0, 1, 1);
  }
  GameObject* sun = engine.CreateObject("Sun");
  sun->transform().SetEulerAngles({90, 0, 0});
  sun->AddComponent<Light>()->color = Vec4(1, 0, 0, 1);
  RenderFrame f = renderer.BuildFrame();
  EXPECT_NEAR(glm::length(f.sun.direction - Vec3(0, -1, 0)), 0.f, 1e-4f);
  EXPECT_EQ(f.sun.color, Vec3(1, 0, 0));
  ASSERT_EQ(f.passes[0].pointLights.size(), 4u);
  EXPECT_FLOAT_EQ(f.passes[0].pointLights[0].position.z, 0.f);
  EXPECT_FLOAT_EQ(f.passes[0].pointLights[3].position.z, 30.f);
}

// Headlights are spot lights: they join the lamps with their cone, never take the sun's place,
// and (being lamps that only count in the dark) are left out under a bright sun.
TEST_F(RendererTest, SpotLightsAreLampsAndTheDarkOnesLightOnlyUnderADimSun) {
  GameObject* lamp = engine.CreateObject("Headlights");
  lamp->transform().SetEulerAngles({0, 90, 0});  // along +X
  auto* spot = lamp->AddComponent<Light>();
  spot->type = LightType::Spot;
  spot->spotAngle = 60.f;
  spot->onlyInTheDark = true;
  GameObject* sunObject = engine.CreateObject("Sun");
  sunObject->transform().SetEulerAngles({90, 0, 0});
  auto* sun = sunObject->AddComponent<Light>();
  struct Case {
    float sunIntensity;
    bool onlyInTheDark;
    bool lampLit;
  };
  const Case cases[] = {{1.f, true, false}, {0.3f, true, true}, {1.f, false, true}};
  for (const Case& c : cases) {
    sun->intensity = c.sunIntensity;
    spot->onlyInTheDark = c.onlyInTheDark;
    RenderFrame f = renderer.BuildFrame();
    EXPECT_NEAR(f.sun.direction.y, -1.f, 1e-4f) << "the spot light never becomes the sun";
    ASSERT_EQ(f.passes[0].pointLights.size(), c.lampLit ? 1u : 0u) << "sun " << c.sunIntensity;
    if (!c.lampLit) continue;
    const PointLight& p = f.passes[0].pointLights[0];
    EXPECT_NEAR(p.direction.x, 1.f, 1e-4f);
    EXPECT_NEAR(p.cosHalfAngle, std::cos(glm::radians(30.f)), 1e-4f);
  }
}

// The sun gives every camera's sky its colours and a disc; with shadows on, the shadow map holds
// the lit opaque casters round the main camera and nothing else.
TEST_F(RendererTest, TheSunGivesTheSkyAndShadowsFromTheCastersNearTheCamera) {
  GameObject* sunObject = engine.CreateObject("Sun");
  sunObject->transform().SetEulerAngles({60, 0, 0});
  auto* sun = sunObject->AddComponent<Light>();
  sun->skyColor = Vec4(0.1f, 0.2f, 0.5f, 1.f);
  sun->horizonColor = Vec4(0.9f, 0.6f, 0.4f, 1.f);
  sun->discColor = Vec4(1.f, 0.8f, 0.5f, 1.f);
  MeshRenderer* caster = Box({0, 0, 5});
  MeshRenderer* ground = Box({2, 0, 5});
  ground->castShadows = false;
  MeshRenderer* glass = Box({-2, 0, 5});
  glass->transparent = true;
  MeshRenderer* unlit = Box({0, 2, 5});
  unlit->lit = false;
  Box({0, 0, 400});  // far beyond the shadows' reach
  RenderFrame f = renderer.BuildFrame();
  EXPECT_EQ(Vec3(f.passes[0].clearColor), Vec3(0.1f, 0.2f, 0.5f));
  EXPECT_EQ(Vec3(f.passes[0].horizonColor), Vec3(0.9f, 0.6f, 0.4f));
  EXPECT_GT(f.sun.disc.w, 0.99f);
  EXPECT_FALSE(f.shadow.enabled);
  sun->shadows = true;
  f = renderer.BuildFrame();
  ASSERT_TRUE(f.shadow.enabled);
  ASSERT_EQ(f.shadow.casters.size(), 1u);
  EXPECT_EQ(Vec3(f.shadow.casters[0].model[3]), caster->transform().position());
}

// The low quality draws less: no shadow map, about half the scenery (the same pieces every
// frame), scenery only out to half its distance, half the far plane, and the 3D view at half scale.
TEST_F(RendererTest, TheLowQualityThinsTheSceneryShortensTheViewAndDropsShadows) {
  GameObject* sunObject = engine.CreateObject("Sun");
  sunObject->transform().SetEulerAngles({60, 0, 0});
  sunObject->AddComponent<Light>()->shadows = true;
  for (int i = 0; i < 100; ++i) Box({static_cast<float>(i % 10) * 2.f - 9.f, 0, static_cast<float>(i / 10) * 3.f})->cullDistance = 300.f;
  Box({0, 0, 200})->cullDistance = 300.f;  // within its distance, beyond half of it
  Box({0, 0, 800});                        // not scenery, within the far plane, beyond half of it
  RenderFrame high = renderer.BuildFrame();
  EXPECT_EQ(high.passes[0].items.size(), 102u);
  EXPECT_TRUE(high.shadow.enabled);
  EXPECT_EQ(high.renderScale, 1.f);
  renderer.SetQuality(RenderQuality::Low());
  RenderFrame low = renderer.BuildFrame();
  EXPECT_GT(low.passes[0].items.size(), 30u);
  EXPECT_LT(low.passes[0].items.size(), 70u);
  for (const DrawItem& item : low.passes[0].items) EXPECT_LT(item.model[3].z, 100.f);
  EXPECT_FALSE(low.shadow.enabled);
  EXPECT_EQ(low.renderScale, 0.5f);
  // The same pieces stay from frame to frame.
  RenderFrame again = renderer.BuildFrame();
  ASSERT_EQ(again.passes[0].items.size(), low.passes[0].items.size());
  for (size_t i = 0; i < again.passes[0].items.size(); ++i)
    EXPECT_EQ(again.passes[0].items[i].model, low.passes[0].items[i].model);
}

TEST_F(RendererTest, ScreenshotWithoutPixelsReportsWhy) {
  renderer.RequestScreenshot("/nonexistent/never.png");
  engine.RunFrames(1);
  EXPECT_FALSE(renderer.screenshotPending());
  EXPECT_NE(renderer.lastScreenshotError().find("null"), std::string::npos);
}

// What an engine's renderer knows (the screen size, the cameras) goes with that engine: a new
// engine made in the same memory starts from nothing, and its camera sees the new screen.
TEST(RenderWorldLifetime, ANewEngineAtTheSameAddressStartsWithItsOwnScreen) {
  std::optional<Engine> engine;
  engine.emplace();
  const Engine* first = &*engine;
  {
    Renderer small(*engine, std::make_unique<NullRenderBackend>(Vec2(320, 200)));
    engine->CreateObject("Cam")->AddComponent<Camera>();
    ASSERT_EQ(engine->services().Get<RenderWorld>().screenSize, Vec2(320, 200));
  }
  engine.reset();
  engine.emplace();
  ASSERT_EQ(&*engine, first) << "the case needs the same address";
  const RenderWorld& world = engine->services().Get<RenderWorld>();
  EXPECT_EQ(world.screenSize, Vec2(1280, 720));
  EXPECT_TRUE(world.cameras.empty());
  EXPECT_EQ(engine->services().Find<Renderer>(), nullptr);
  Renderer wide(*engine, std::make_unique<NullRenderBackend>(Vec2(1280, 720)));
  Camera* cam = engine->CreateObject("Cam")->AddComponent<Camera>();
  EXPECT_FLOAT_EQ(cam->aspect(), 1280.f / 720.f);
  EXPECT_EQ(Camera::Main(*engine), cam);
}

}  // namespace
}  // namespace hw

namespace hw {
namespace {

// Counts how often the renderer builds a frame: each build asks every overlay for its quads.
struct CountingOverlay final : OverlayDrawer {
  int builds = 0;
  void DrawOverlay(std::vector<OverlayQuad>&, Vec2, bool) override { ++builds; }
};

// A backend that draws pixels (as a window does), counting the frames handed to it.
struct PixelBackend final : RenderBackend {
  int draws = 0;
  Vec2 screenSize() const override { return {640.f, 360.f}; }
  bool drawsPixels() const override { return true; }
  void Draw(const RenderFrame& frame, FrameStats& stats, Bitmap* capture) override {
    ++draws;
    NullRenderBackend().Draw(frame, stats, capture);
  }
  std::string description() const override { return "pixels"; }
};

// Under a backend that draws nothing, frames build no draw list unless a screenshot or the
// statistics are asked for; a backend that draws gets every frame.
TEST(RendererFrames, ADrawListIsBuiltOnlyWhenSomethingDrawsOrCountsIt) {
  struct Case {
    const char* name;
    bool pixels;
    int buildsAfterThreeFrames;
  };
  for (const Case& c : {Case{"null backend", false, 0}, Case{"window-like backend", true, 3}}) {
    SCOPED_TRACE(c.name);
    Engine engine;
    std::unique_ptr<RenderBackend> backend;
    if (c.pixels) backend = std::make_unique<PixelBackend>();
    else backend = std::make_unique<NullRenderBackend>();
    Renderer renderer(engine, std::move(backend));
    CountingOverlay overlay;
    renderer.AddOverlay(&overlay);
    engine.CreateObject("Cam")->AddComponent<Camera>();
    for (int i = 0; i < 3; ++i) {
      GameObject* o = engine.CreateObject("Box");
      o->transform().SetPosition({static_cast<float>(i), 0.f, 10.f});
      o->AddComponent<MeshRenderer>()->SetMesh(GetMesh("box", FolderAssetFiles("assets")));
    }
    engine.RunFrames(3);
    EXPECT_EQ(overlay.builds, c.buildsAfterThreeFrames);
    // Asked for, the statistics are those of the scene as it stands, counted once.
    EXPECT_EQ(renderer.lastFrameStats().itemsDrawn, 3);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
    EXPECT_EQ(overlay.builds, c.pixels ? 3 : 1);
    // A screenshot under the null backend still builds its frame, and says it drew no pixels.
    if (!c.pixels) {
      renderer.RequestScreenshot("unused.png");
      engine.RunFrames(1);
      EXPECT_EQ(overlay.builds, 2);
      EXPECT_NE(renderer.lastScreenshotError().find("draws no pixels"), std::string::npos);
    }
    renderer.RemoveOverlay(&overlay);
  }
}

}  // namespace
}  // namespace hw
