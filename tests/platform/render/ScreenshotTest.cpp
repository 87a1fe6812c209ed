// A frame of a small fixture scene drawn by OpenGL and read back: a window when there is a display
// (run under xvfb-run -a), else an offscreen surfaceless context. The machines that build the game
// have Mesa, so a missing context is a fault, never a skip.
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

std::unique_ptr<RenderBackend> OpenGlBackend(std::string& how) {
  std::string error;
  if (std::getenv("DISPLAY")) {
    WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.vsync = false;
    if (auto b = OpenWindowBackend(o, &error)) {
      how = "window";
      return b;
    }
  }
  if (auto b = OpenOffscreenBackend(kW, kH, &error)) {
    how = "offscreen";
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

TEST(Screenshot, LitBoxTextAndImageLandWhereExpected) {
  std::string how;
  auto backend = OpenGlBackend(how);
  ASSERT_NE(backend, nullptr) << "no OpenGL to draw with (" << how << ")";
  ASSERT_EQ(backend->screenSize(), Vec2(kW, kH)) << "the " << how << " came out at another size";

  Engine engine;
  Renderer renderer(engine, std::move(backend));
  UiSystem ui(engine, renderer);

  GameObject* cam = engine.CreateObject("Cam");
  cam->transform().SetPosition({0, 0, -5});
  auto* camera = cam->AddComponent<Camera>();
  camera->clearColor = Vec4(0.1f, 0.2f, 0.3f, 1.f);
  GameObject* sun = engine.CreateObject("Sun");
  sun->transform().SetEulerAngles({0, 0, 0});  // shining straight at the box's front face
  sun->AddComponent<Light>()->ambientColor = Vec4(0.2f, 0.2f, 0.2f, 1.f);
  GameObject* box = engine.CreateObject("Box");
  auto* mr = box->AddComponent<MeshRenderer>();
  mr->color = Vec4(1, 0, 0, 1);
  mr->SetMesh(MakeBox());

  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* label = engine.CreateObject("Label", canvas);
  Rect(label, {0, 1}, {20, -20}, {400, 60});
  auto* text = label->AddComponent<Text>();
  text->text = "Coins 42";
  text->fontSize = 48;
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

}  // namespace
}  // namespace hw
