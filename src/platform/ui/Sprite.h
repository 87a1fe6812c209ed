#pragma once
// A sprite: a rectangle of a texture (pixels, origin at the bottom left), a pivot and pixels per
// unit. Made in code from a texture (a downloaded picture), or named in a scene file by its
// picture under the assets folder, loaded when an image first shows it:
//   "sprite_locked_button": "textures/locked.png"
//   "sprite_locked_button": {"path": "textures/ui.png", "rect": [0, 0, 64, 64], "pivot": [0.5, 0], "pixelsPerUnit": 100}
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace hw {

struct Sprite {
  TexturePtr texture;
  std::string path;         // picture under the assets folder, for sprites named in scenes
  Vec4 rect{0.f};           // x, y, width, height in texture pixels; zero size: the whole texture
  Vec2 pivot{0.5f, 0.5f};   // fraction of the rect
  float pixelsPerUnit = 100.f;

  // A sprite of `rect` of `texture`; a zero-sized rect means the whole texture.
  static Sprite Create(TexturePtr texture, Vec4 rect = Vec4(0.f), Vec2 pivot = Vec2(0.5f), float pixelsPerUnit = 100.f);
  // Loads the picture of a sprite named by path; true when the sprite has its texture.
  bool Resolve(const AssetFiles& assets, std::string* error = nullptr);
  explicit operator bool() const { return texture != nullptr; }
};

template <>
struct FieldTraits<Sprite> {
  static void Read(const nlohmann::json& j, Sprite& out, FieldReader& r);
  static void Copy(const Sprite& s, Sprite& d, const RefRemap&) { d = s; }
  static nlohmann::json Write(const Sprite& s);
};

}  // namespace hw
