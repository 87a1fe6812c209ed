// Sprites made from textures in memory, and the shipped render demo scene driven by a tap.
#include "UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace hw::test {
namespace {

TEST_F(UiFixture, SpriteFromADownloadedPictureTakesItsPixelSize) {
  // A 128 x 64 PNG as bytes, as a download would deliver it.
  Bitmap b;
  b.width = 128;
  b.height = 64;
  b.rgba.assign(128 * 64 * 4, 200);
  auto file = std::filesystem::temp_directory_path() / ("hw_sprite_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(WritePng(file.string(), b));
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);

  std::string error;
  TexturePtr t = Texture::FromEncoded(bytes, &error);
  ASSERT_TRUE(t) << error;
  Sprite s = Sprite::Create(t, Vec4(0, 0, t->width(), t->height()), Vec2(0.5f, 0.f), 1.f);
  EXPECT_EQ(s.rect, Vec4(0, 0, 128, 64));
  EXPECT_EQ(s.pivot, Vec2(0.5f, 0.f));

  Load(CanvasJson("{\"name\": \"Icon\", \"components\": [{\"type\": \"RectTransform\"}, {\"type\": \"Image\"}]}"));
  auto* image = Obj("Canvas/Icon").GetComponent<Image>();
  image->SetSprite(s);
  image->SetNativeSize();
  EXPECT_EQ(Obj("Canvas/Icon").GetComponent<RectTransform>()->sizeDelta, Vec2(128, 64));

  EXPECT_FALSE(Texture::FromEncoded({1, 2, 3}, &error));  // not a picture: an error, no crash
  EXPECT_FALSE(error.empty());
}

TEST_F(UiFixture, RenderDemoButtonRecoloursTheBox) {
  auto& r = TypeRegistry::Global();
  r.Register<Camera>("Camera");
  r.Register<Light>("Light");
  r.Register<MeshRenderer>("MeshRenderer");
  std::string error;
  ASSERT_TRUE(engine.LoadSceneFile(std::string(HAULWAY_SOURCE_DIR) + "/assets/scenes/RenderDemo.json", "RenderDemo", &error))
      << error;
  auto* box = Obj("Box").GetComponent<MeshRenderer>();
  Vec4 before = box->color;
  UiRect rect;
  ASSERT_TRUE(ui.RectOf(Obj("HUD/PlayButton"), rect));
  Tap(rect.center());
  EXPECT_NE(box->color, before);
  EXPECT_NEAR(box->color.r, 0xF2 / 255.f, 1e-4f);
}

}  // namespace
}  // namespace hw::test
