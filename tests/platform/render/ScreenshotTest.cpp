// A frame of a small fixture scene drawn by OpenGL and read back: a window when there is a display
// (run under xvfb-run -a), else an offscreen surfaceless context. The machines that build the game
// have Mesa, so a missing context is a fault, never a skip.
// The same fixture drawn again after its GL context was lost and made anew, through desktop
// OpenGL and through OpenGL ES, is the same picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace hw {
namespace {

constexpr int kW = 640, kH = 360;

std::unique_ptr<RenderBackend> OpenGlBackend(std::string& how, bool gles = false) {
  std::string error;
  if (std::getenv("DISPLAY")) {
    WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.vsync = false;
    o.gles = gles;
    if (auto b = OpenWindowBackend(o, &error)) {
      how = gles ? "window (ES)" : "window";
      return b;
    }
  }
  if (auto b = OpenOffscreenBackend(kW, kH, &error, gles)) {
    how = gles ? "offscreen (ES)" : "offscreen";
    return b;
  }
  how = error;
  return nullptr;
}

RectTransform* Rect(GameObject* o, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

// The fixtures' shared pieces: a box drawn in one colour, and the coin bar's label on a canvas.
GameObject* AddBox(Engine& engine, Vec4 colour) {
  GameObject* box = engine.CreateObject("Box");
  auto* mr = box->AddComponent<MeshRenderer>();
  mr->color = colour;
  mr->SetMesh(MakeBox());
  return box;
}

Text* AddCoinsLabel(Engine& engine, GameObject* canvas) {
  GameObject* label = engine.CreateObject("Label", canvas);
  Rect(label, {0, 1}, {20, -20}, {400, 60});
  auto* text = label->AddComponent<Text>();
  text->text = "Coins 42";
  text->fontSize = 48;
  return text;
}

TEST(Screenshot, LitBoxTextAndImageLandWhereExpected) {
  std::string how;
  auto backend = OpenGlBackend(how);
  ASSERT_NE(backend, nullptr) << "no OpenGL to draw with (" << how << ")";
  ASSERT_EQ(backend->screenSize(), Vec2(kW, kH)) << "the " << how << " came out at another size";

  Engine engine{EngineConfig{.assetsRoot = HAULWAY_ASSETS_DIR}};  // the build's, with the font
  Renderer renderer(engine, std::move(backend));
  UiSystem ui(engine, renderer);

  GameObject* cam = engine.CreateObject("Cam");
  cam->transform().SetPosition({0, 0, -5});
  auto* camera = cam->AddComponent<Camera>();
  camera->clearColor = Vec4(0.1f, 0.2f, 0.3f, 1.f);
  GameObject* sun = engine.CreateObject("Sun");
  sun->transform().SetEulerAngles({0, 0, 0});  // shining straight at the box's front face
  sun->AddComponent<Light>()->ambientColor = Vec4(0.2f, 0.2f, 0.2f, 1.f);
  AddBox(engine, Vec4(1, 0, 0, 1));

  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto* text = AddCoinsLabel(engine, canvas);
  text->alignment = TextAnchor::UpperLeft;
  GameObject* image = engine.CreateObject("Image", canvas);
  Rect(image, {1, 0}, {-20, 20}, {100, 100});
  image->AddComponent<Image>()->color = Vec4(0, 1, 0, 1);

  // One frame first: the text then joins an atlas already on the GPU, as texts that change do.
  text->text = "";
  engine.RunFrames(1);
  text->text = "Coins 42";
  auto png = std::filesystem::temp_directory_path() / ("hw_screenshot_" + std::to_string(::getpid()) + ".png");
  renderer.RequestScreenshot(png.string());
  engine.RunFrames(1);
  ASSERT_EQ(renderer.lastScreenshotError(), "") << how;
  Bitmap shot;
  std::string error;
  ASSERT_TRUE(DecodeImageFile(png.string(), shot, &error)) << error;
  // HAULWAY_KEEP_SCREENSHOTS=1 keeps the picture to look at.
  if (!std::getenv("HAULWAY_KEEP_SCREENSHOTS")) std::filesystem::remove(png);
  ASSERT_EQ(shot.width, kW);
  ASSERT_EQ(shot.height, kH);

  auto near = [&](int x, int y, int r, int g, int b) {
    const uint8_t* p = shot.At(x, y);
    return std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3;
  };
  // Nothing drawn at the top right: the camera's clear colour.
  EXPECT_TRUE(near(600, 20, 26, 51, 77)) << how;
  // The image, 50 x 50 pixels at half the reference resolution, in the bottom right corner.
  EXPECT_TRUE(near(605, 325, 0, 255, 0)) << how;
  // The box in the middle, red and lit (brighter than its ambient share).
  const uint8_t* c = shot.At(kW / 2, kH / 2);
  EXPECT_GT(c[0], 150) << how;
  EXPECT_LT(c[1], 30) << how;
  // The text's white pixels in the top left.
  int white = 0;
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 210; ++x) white += shot.At(x, y)[0] > 200 && shot.At(x, y)[2] > 200;
  EXPECT_GT(white, 60) << how;
  // And none of it where the text is not.
  EXPECT_TRUE(near(300, 60, 26, 51, 77)) << how;
}

// Every kind of GPU object the renderer holds: a lit mesh, a texture-less image, the text atlas,
// and a camera's render target shown by an image (the minimap's way).
void BuildContextLossFixture(Engine& engine) {
  GameObject* cam = engine.CreateObject("Cam");
  cam->transform().SetPosition({0, 0, -5});
  cam->AddComponent<Camera>()->clearColor = Vec4(0.1f, 0.2f, 0.3f, 1.f);
  // Made inactive so their fields are set before they wake, as a scene file sets them.
  GameObject* mapCam = engine.CreateObject("MapCam");
  mapCam->SetActive(false);
  mapCam->transform().SetPosition({0, 10, 0});
  mapCam->transform().SetEulerAngles({90, 0, 0});
  auto* mapCamera = mapCam->AddComponent<Camera>();
  mapCamera->targetTexture = "fixture-map";
  mapCamera->targetSize = {128, 128};
  mapCamera->clearColor = Vec4(0.3f, 0.1f, 0.1f, 1.f);
  mapCam->SetActive(true);
  GameObject* sun = engine.CreateObject("Sun");
  sun->transform().SetEulerAngles({30, 20, 0});
  sun->AddComponent<Light>()->ambientColor = Vec4(0.2f, 0.2f, 0.2f, 1.f);
  AddBox(engine, Vec4(1, 0.5f, 0, 1))->transform().SetEulerAngles({20, 30, 0});

  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  AddCoinsLabel(engine, canvas);
  GameObject* map = engine.CreateObject("Map", canvas);
  map->SetActive(false);
  Rect(map, {1, 1}, {-20, -20}, {200, 200});
  map->AddComponent<Image>()->renderTexture = "fixture-map";
  map->SetActive(true);
  GameObject* image = engine.CreateObject("Image", canvas);
  Rect(image, {1, 0}, {-20, 20}, {100, 100});
  image->AddComponent<Image>()->color = Vec4(0, 1, 0, 1);
}

// Channels that differ between two captures of the same size.
size_t ChannelsApart(const Bitmap& a, const Bitmap& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) n += a.rgba[i] != b.rgba[i];
  return n;
}

TEST(Screenshot, AFrameDrawnAfterTheContextIsLostAndMadeAgainIsTheSamePicture) {
  for (bool gles : {false, true}) {
    std::string how;
    auto backend = OpenGlBackend(how, gles);
    ASSERT_NE(backend, nullptr) << "no OpenGL to draw with (" << how << ")";
    ASSERT_EQ(backend->screenSize(), Vec2(kW, kH)) << "the " << how << " came out at another size";
    Engine engine{EngineConfig{.assetsRoot = HAULWAY_ASSETS_DIR}};  // the build's, with the font
    Renderer renderer(engine, std::move(backend));
    UiSystem ui(engine, renderer);
    BuildContextLossFixture(engine);

    auto capture = [&] {
      renderer.RequestScreenshot((std::filesystem::temp_directory_path() /
                                  ("hw_context_" + std::to_string(::getpid()) + ".png")).string());
      engine.RunFrames(1);
      EXPECT_EQ(renderer.lastScreenshotError(), "") << how;
      return renderer.lastCapture();
    };
    engine.RunFrames(1);
    Bitmap before = capture();
    ASSERT_FALSE(before.empty()) << how;
    std::string error;
    ASSERT_TRUE(renderer.backend().RecreateContext(&error)) << how << ": " << error;
    Bitmap after = capture();
    ASSERT_EQ(after.width, before.width) << how;
    ASSERT_EQ(after.height, before.height) << how;
    EXPECT_EQ(ChannelsApart(before, after), 0u) << how;
    // The render target came back with its picture: the map image shows the map camera's colour.
    const uint8_t* map = after.At(kW - 100, 70);
    EXPECT_GT(map[0], map[2]) << how;
    // Twice in a row, too: the new context is as good as the first.
    ASSERT_TRUE(renderer.backend().RecreateContext(&error)) << how << ": " << error;
    EXPECT_EQ(ChannelsApart(before, capture()), 0u) << how;
    if (!std::getenv("HAULWAY_KEEP_SCREENSHOTS")) std::filesystem::remove(std::filesystem::temp_directory_path() / ("hw_context_" + std::to_string(::getpid()) + ".png"));
  }
}

// The ground under a floating box lies in its shadow, and only with shadows on; in the dark a
// headlight lights the ground inside its beam and not beside it. Through desktop OpenGL and ES.
TEST(Screenshot, TheSunsShadowFallsUnderABoxAndAHeadlightLightsItsBeam) {
  for (bool gles : {false, true}) {
    std::string how;
    auto backend = OpenGlBackend(how, gles);
    ASSERT_NE(backend, nullptr) << "no OpenGL to draw with (" << how << ")";
    Engine engine;
    Renderer renderer(engine, std::move(backend));
    GameObject* cam = engine.CreateObject("Cam");
    cam->transform().SetPosition({0, 14, -14});
    cam->transform().SetEulerAngles({45, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    GameObject* sunObject = engine.CreateObject("Sun");
    sunObject->transform().SetEulerAngles({90, 0, 0});  // straight down
    auto* sun = sunObject->AddComponent<Light>();
    sun->ambientColor = Vec4(0.2f, 0.2f, 0.2f, 1.f);
    GameObject* ground = AddBox(engine, Vec4(0.8f, 0.8f, 0.8f, 1));
    ground->transform().SetPosition({0, -0.1f, 0});
    ground->transform().SetLocalScale({60, 0.2f, 60});
    ground->GetComponent<MeshRenderer>()->castShadows = false;
    GameObject* box = AddBox(engine, Vec4(1, 0, 0, 1));
    box->transform().SetPosition({0, 3, 0});
    box->transform().SetLocalScale({3, 2, 3});
    GameObject* lamp = engine.CreateObject("Headlights");
    lamp->transform().SetPosition({-12, 1, 8});
    lamp->transform().SetEulerAngles({10, 90, 0});  // along +X, a little down
    auto* spot = lamp->AddComponent<Light>();
    spot->type = LightType::Spot;
    spot->spotAngle = 40.f;
    spot->range = 30.f;
    spot->intensity = 3.f;
    spot->onlyInTheDark = true;

    const auto png = std::filesystem::temp_directory_path() / ("hw_light_" + std::to_string(::getpid()) + ".png");
    auto red = [&](Vec3 world) {
      renderer.RequestScreenshot(png.string());
      engine.RunFrames(1);
      Vec3 p = camera->WorldToScreenPoint(world);
      return static_cast<int>(renderer.lastCapture().At(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y))[0]);
    };
    const Vec3 under(0, 0, 0), beside(6, 0, 0), inBeam(0, 0, 8), outOfBeam(0, 0, -4);
    sun->shadows = false;
    EXPECT_NEAR(red(under), red(beside), 3) << how << ": no shadows";
    sun->shadows = true;
    EXPECT_LT(red(under), red(beside) - 60) << how << ": in the box's shadow";
    sun->intensity = 0.1f;
    sun->ambientColor = Vec4(0.02f, 0.02f, 0.02f, 1.f);
    EXPECT_GT(red(inBeam), red(outOfBeam) + 60) << how << ": in the headlight's beam";
    std::filesystem::remove(png);
  }
}

// At the low quality the 3D view is drawn at half the pixels each way and stretched over the
// window: the box is still where it was, and the overlay, drawn afterwards at full size, keeps its
// edges to the pixel.
TEST(Screenshot, AtHalfScaleThe3DViewFillsTheWindowAndTheOverlayStaysSharp) {
  for (bool gles : {false, true}) {
    std::string how;
    auto backend = OpenGlBackend(how, gles);
    ASSERT_NE(backend, nullptr) << "no OpenGL to draw with (" << how << ")";
    Engine engine{EngineConfig{.assetsRoot = HAULWAY_ASSETS_DIR}};
    Renderer renderer(engine, std::move(backend));
    UiSystem ui(engine, renderer);
    GameObject* cam = engine.CreateObject("Cam");
    cam->transform().SetPosition({0, 0, -5});
    cam->AddComponent<Camera>()->clearColor = Vec4(0.1f, 0.2f, 0.3f, 1.f);
    GameObject* sun = engine.CreateObject("Sun");
    sun->AddComponent<Light>()->ambientColor = Vec4(0.2f, 0.2f, 0.2f, 1.f);
    AddBox(engine, Vec4(1, 0, 0, 1));
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* image = engine.CreateObject("Image", canvas);
    Rect(image, {1, 0}, {-20, 20}, {100, 100});  // 50 x 50 pixels, 10 from the right and bottom
    image->AddComponent<Image>()->color = Vec4(0, 1, 0, 1);
    const auto png = std::filesystem::temp_directory_path() / ("hw_scale_" + std::to_string(::getpid()) + ".png");
    // Pixels across the middle row between the box's red and the sky: the stretched picture's
    // edges are blended over its wider pixels, the full-size one's are not.
    auto blendedEdgePixels = [&](const RenderQuality& quality) {
      renderer.SetQuality(quality);
      renderer.RequestScreenshot(png.string());
      engine.RunFrames(1);
      EXPECT_EQ(renderer.lastScreenshotError(), "") << how;
      const Bitmap& b = renderer.lastCapture();
      const int red = b.At(kW / 2, kH / 2)[0];
      int n = 0;
      for (int x = 0; x < kW; ++x) n += b.At(x, kH / 2)[0] > 40 && b.At(x, kH / 2)[0] < red - 15;
      return n;
    };
    EXPECT_EQ(blendedEdgePixels(RenderQuality::High()), 0) << how;
    EXPECT_GE(blendedEdgePixels(RenderQuality::Low()), 2) << how;
    std::filesystem::remove(png);
    const Bitmap& shot = renderer.lastCapture();
    ASSERT_EQ(shot.width, kW) << how;
    const uint8_t* box = shot.At(kW / 2, kH / 2);
    EXPECT_GT(box[0], 150) << how;
    EXPECT_LT(box[1], 30) << how;
    const uint8_t* corner = shot.At(5, kH - 5);
    EXPECT_NEAR(corner[2], 77, 3) << how;
    // The image's left edge: the first column green, the one before it the sky behind.
    const uint8_t* inside = shot.At(kW - 60, kH - 35);
    const uint8_t* outside = shot.At(kW - 61, kH - 35);
    EXPECT_EQ(inside[1], 255) << how;
    EXPECT_EQ(inside[0], 0) << how;
    EXPECT_NEAR(outside[1], 51, 3) << how;
  }
}

// A mesh that code changes in place (skid marks) is drawn as it is now, once its version moves.
TEST(Screenshot, AMeshChangedInPlaceIsDrawnAnew) {
  std::string how;
  auto backend = OpenGlBackend(how);
  ASSERT_NE(backend, nullptr) << "no OpenGL to draw with (" << how << ")";
  Engine engine{EngineConfig{.assetsRoot = HAULWAY_ASSETS_DIR}};
  Renderer renderer(engine, std::move(backend));
  GameObject* cam = engine.CreateObject("Cam");
  cam->transform().SetPosition({0, 0, -5});
  cam->AddComponent<Camera>()->clearColor = Vec4(0.f, 0.f, 0.f, 1.f);
  // A quad facing the camera, first on the left half of the picture.
  auto quad = std::make_shared<MeshData>();
  quad->positions = {{-3, -1, 0}, {-1, -1, 0}, {-1, 1, 0}, {-3, 1, 0}};
  quad->normals.assign(4, Vec3(0, 0, -1));
  quad->colors.assign(4, Vec4(1.f));
  quad->indices = {0, 1, 2, 0, 2, 3};
  quad->ComputeBounds();
  GameObject* o = engine.CreateObject("Quad");
  auto* mr = o->AddComponent<MeshRenderer>();
  mr->lit = false;
  mr->SetMesh(quad);
  auto brightAt = [&](int x) {
    renderer.RequestScreenshot((std::filesystem::temp_directory_path() / ("hw_inplace_" + std::to_string(::getpid()) + ".png")).string());
    engine.RunFrames(1);
    return renderer.lastCapture().At(x, kH / 2)[0] > 128;
  };
  EXPECT_TRUE(brightAt(kW / 4)) << how;
  EXPECT_FALSE(brightAt(kW * 3 / 4)) << how;
  // Moved to the right half in place: the same MeshData, its version raised.
  for (Vec3& p : quad->positions) p.x += 4.f;
  quad->ComputeBounds();
  ++quad->version;
  EXPECT_FALSE(brightAt(kW / 4)) << how;
  EXPECT_TRUE(brightAt(kW * 3 / 4)) << how;
  std::filesystem::remove(std::filesystem::temp_directory_path() / ("hw_inplace_" + std::to_string(::getpid()) + ".png"));
}

}  // namespace
}  // namespace hw
