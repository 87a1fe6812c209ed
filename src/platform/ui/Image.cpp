/*
 * Turns the scene's picture settings into one held sprite and draws it, or a flat colour when
 * there is none. Awake picks the first source, SetSprite can replace it later, and Paint derives
 * texture coordinates and the fitted rectangle from whatever is held.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderTargets.h"
#include "platform/ui/RectTransform.h"

namespace hw {

void Image::SetSprite(Sprite s) {
  std::string error;
  if (!s.texture && !s.path.empty() && !s.Resolve(engine().assets(), &error))
    Debug::LogError(gameObject()->Path() + ": Image: " + error);
  // When there is still no texture, the previous sprite is dropped as well, so an old picture does
  // not stay on show.
  sprite_ = s.texture ? std::move(s) : Sprite();
}

void Image::Awake() {
  // A render texture name wins over the sprite file, and over a sprite set before Awake.
  if (!renderTexture.empty()) {
    // The camera that draws into it sets its size; the sprite covers it whole.
    TexturePtr target = engine().services().Get<RenderTargets>().Get(renderTexture, 256, 256);
    sprite_ = Sprite::Create(std::move(target), Vec4(0.f), spritePivot, pixelsPerUnit);
    return;
  }
  // A sprite already set by code is kept, and the scene's file is not loaded over it.
  if (sprite.empty() || sprite_) return;
  std::string error;
  TexturePtr t = Texture::Load(engine().assets(), sprite, &error);
  if (!t) {
    Debug::LogError(gameObject()->Path() + ": Image: " + error);
    return;
  }
  sprite_ = Sprite::Create(t, spriteRect, spritePivot, pixelsPerUnit);
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  // Pixels become reference units one for one. sizeDelta adds to the anchors' span, so the size
  // matches the sprite only where the anchors are equal.
  if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->sizeDelta = Vec2(sprite_.rect.z, sprite_.rect.w);
}

void Image::Paint(UiPainter& p, const UiRect& r, const Vec4& tint) {
  Vec4 c = color * tint;
  if (!sprite_) {
    p.Fill(r, c);
    return;
  }
  const Texture& t = *sprite_.texture;
  // Render targets may be resized by their camera: take the whole texture each frame.
  Vec4 sr = t.isRenderTarget() ? Vec4(0, 0, t.width(), t.height()) : sprite_.rect;
  float tw = static_cast<float>(std::max(1, t.width())), th = static_cast<float>(std::max(1, t.height()));
  Vec2 uvMin(sr.x / tw, sr.y / th), uvMax((sr.x + sr.z) / tw, (sr.y + sr.w) / th);
  UiRect dst = r;
  if (preserveAspect && sr.z > 0 && sr.w > 0) {
    float aspect = sr.z / sr.w;
    Vec2 size = r.size();
    // The side that is too long shrinks: a square sprite in a 200 x 100 rectangle has 2 > 1, so
    // the width becomes 100, centred with 50 free on each side.
    if (size.x / std::max(size.y, 1e-3f) > aspect)
      size.x = size.y * aspect;
    else
      size.y = size.x / aspect;
    dst.min = r.center() - size * 0.5f;
    dst.max = dst.min + size;
  }
  p.Textured(dst, sprite_.texture, uvMin, uvMax, c);
}

void Image::Describe(TypeBuilder& t) {
  Graphic::Describe(t);
  t.Field("sprite", &Image::sprite)
      .Field("spriteRect", &Image::spriteRect)
      .Field("spritePivot", &Image::spritePivot)
      .Field("pixelsPerUnit", &Image::pixelsPerUnit)
      .Field("renderTexture", &Image::renderTexture)
      .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace hw
