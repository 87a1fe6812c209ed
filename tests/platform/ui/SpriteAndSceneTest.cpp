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
  // Four bytes for each pixel, red, green, blue and alpha, in width times height pixels.
  b.rgba.assign(128 * 64 * 4, 200);
  // The process id keeps test processes running side by side from writing the same file.
  auto file = std::filesystem::temp_directory_path() / ("hw_sprite_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(WritePng(file.string(), b));
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Deleted before decoding, so the texture can only come from the bytes in memory.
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
  // Copies the size of the sprite's rect into the RectTransform, so 128 x 64 pixels become a
  // sizeDelta of (128, 64).
  image->SetNativeSize();
  EXPECT_EQ(Obj("Canvas/Icon").GetComponent<RectTransform>()->sizeDelta, Vec2(128, 64));

  EXPECT_FALSE(Texture::FromEncoded({1, 2, 3}, &error));  // not a picture: an error, no crash
  EXPECT_FALSE(error.empty());
}

TEST_F(UiFixture, RenderDemoButtonRecoloursTheBox) {
  auto& r = TypeRegistry::Global();
  // The scene file names its components by these strings, so they have to be registered before it
  // is loaded.
  r.Register<Camera>("Camera");
  r.Register<Light>("Light");
  r.Register<MeshRenderer>("MeshRenderer");
  std::string error;
  ASSERT_TRUE(engine.LoadSceneFile(std::string(HAULWAY_SOURCE_DIR) + "/assets/scenes/RenderDemo.json", "RenderDemo", &error))
      << error;
  auto* box = Obj("Box").GetComponent<MeshRenderer>();
  // A copy, not a reference, since the tap changes the colour in place.
  Vec4 before = box->color;
  UiRect rect;
  ASSERT_TRUE(ui.RectOf(Obj("HUD/PlayButton"), rect));
  // The tap point comes from the button's laid out rectangle, so the test does not depend on where
  // the scene places it.
  Tap(rect.center());
  EXPECT_NE(box->color, before);
  // 0xF2 is 242 of 255, about 0.949. The tolerance only absorbs float rounding.
  EXPECT_NEAR(box->color.r, 0xF2 / 255.f, 1e-4f);
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

// A game component with a picture field, as the level selection screen has.
class SpriteHolder : public Component {
 public:
  Sprite locked;
  // Ties the JSON key to the member, which lets a scene fill the sprite from a plain path string.
  static void Describe(TypeBuilder& t) { t.Field("locked", &SpriteHolder::locked); }
};

// Runs without the fixture, because the engine needs an assets root of its own. It therefore
// registers the UI types itself, before the first load.
TEST(SpriteField, NamedInTheSceneAndLoadedWhenAnImageShowsIt) {
  RegisterUiTypes();
  TypeRegistry::Global().Register<SpriteHolder>("SpriteHolder");
  auto root = std::filesystem::temp_directory_path() / ("hw_sprite_assets_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "textures");
  Bitmap b;
  b.width = 32;
  b.height = 16;
  b.rgba.assign(32 * 16 * 4, 255);
  ASSERT_TRUE(WritePng((root / "textures/locked.png").string(), b));
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // the engine reads it.
  std::ofstream(root / "scenes/S.json")
      << "{\"objects\": [{\"name\": \"Screen\", \"components\": [{\"type\": \"SpriteHolder\", \"locked\": \"textures/locked.png\"}]},"
         "{\"name\": \"Canvas\", \"components\": [{\"type\": \"Canvas\"}], \"children\": [{\"name\": \"Button\","
         " \"components\": [{\"type\": \"RectTransform\"}, {\"type\": \"Image\"}]}]}]}";
  // Here the sprite is given as an object with a size key. Loading this scene has to fail with an
  // error that names that key.
  std::ofstream(root / "scenes/Bad.json")
      << "{\"objects\": [{\"name\": \"Screen\", \"components\": [{\"type\": \"SpriteHolder\", \"locked\": {\"path\": \"x.png\", \"size\": 3}}]}]}";
  EngineConfig config;
  config.assetsRoot = root.string();
  Engine engine(config);
  std::string error;
  ASSERT_TRUE(engine.LoadSceneNow("S", &error)) << error;
  auto* holder = engine.Find("Screen")->GetComponent<SpriteHolder>();
  EXPECT_EQ(holder->locked.path, "textures/locked.png");
  // A sprite converts to true only once it has a texture, so a path alone still counts as false.
  EXPECT_FALSE(holder->locked);  // not loaded until shown
  auto* image = engine.Find("Canvas/Button")->GetComponent<Image>();
  // Showing the sprite triggers the load, and the rect then takes the picture's full size, 32 x
  // 16.
  image->SetSprite(holder->locked);
  ASSERT_TRUE(image->currentSprite());
  EXPECT_EQ(image->currentSprite().rect, Vec4(0, 0, 32, 16));
  // A picture that is not there: logged, and the image keeps to its colour.
  Sprite missing;
  missing.path = "textures/none.png";
  image->SetSprite(missing);
  EXPECT_FALSE(image->currentSprite());
  EXPECT_FALSE(engine.LoadSceneNow("Bad", &error));
  EXPECT_NE(error.find("size"), std::string::npos) << error;
  // Removed last, because pictures are read from this folder when they are shown and not when the
  // scene loads.
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace hw::test
