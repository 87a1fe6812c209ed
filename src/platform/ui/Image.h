#pragma once
// A picture or a plain colour filling its rectangle. The picture is a sprite: a rectangle of a
// texture (pixels, origin at the bottom left), a pivot and pixels per unit. A sprite comes from a
// file under the assets folder, from a texture made in code (a downloaded picture), or from a
// camera's render texture (the minimap).
#include <string>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace hw {

struct Sprite {
  TexturePtr texture;
  Vec4 rect{0.f};           // x, y, width, height in texture pixels
  Vec2 pivot{0.5f, 0.5f};   // fraction of the rect
  float pixelsPerUnit = 100.f;

  // A sprite of `rect` of `texture`; a zero-sized rect means the whole texture.
  static Sprite Create(TexturePtr texture, Vec4 rect = Vec4(0.f), Vec2 pivot = Vec2(0.5f), float pixelsPerUnit = 100.f);
  explicit operator bool() const { return texture != nullptr; }
};

class Image : public Graphic {
 public:
  // Scene-set.
  std::string sprite;          // picture file under the assets folder; empty: a plain colour
  Vec4 spriteRect{0.f};        // part of the picture in pixels; zero size: all of it
  Vec2 spritePivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;
  std::string renderTexture;   // a camera's target texture name, shown instead of a sprite
  bool preserveAspect = false;

  const Sprite& currentSprite() const { return sprite_; }
  void SetSprite(Sprite s) { sprite_ = std::move(s); }
  // Makes the rectangle as big as the sprite's pixels.
  void SetNativeSize();

  void Awake() override;
  void Paint(UiPainter& painter, const UiRect& rect, const Vec4& tint) override;
  static void Describe(TypeBuilder& t);

 private:
  Sprite sprite_;
};

}  // namespace hw
