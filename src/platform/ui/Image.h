#pragma once
// A picture or a plain colour filling its rectangle. The picture is a sprite (Sprite.h): from a
// file under the assets folder, from a texture made in code (a downloaded picture), or from a
// camera's render texture (the minimap).
#include <string>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace hw {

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
  // A sprite named by path (a scene field) is loaded here; one that cannot be loaded is logged
  // and the image shows its plain colour.
  void SetSprite(Sprite s);
  // Makes the rectangle as big as the sprite's pixels.
  void SetNativeSize();

  void Awake() override;
  void Paint(UiPainter& painter, const UiRect& rect, const Vec4& tint) override;
  static void Describe(TypeBuilder& t);

 private:
  Sprite sprite_;
};

}  // namespace hw
