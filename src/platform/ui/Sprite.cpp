/*
 * Builds sprites from a texture or from scene JSON. Reading JSON only records the path and
 * settings; Resolve loads the texture later, and until then the sprite tests false. Both Create
 * and Resolve replace a rectangle without area by the whole texture, whose size is known only once
 * it is loaded.
 */
#include "platform/ui/Sprite.h"

namespace hw {

Sprite Sprite::Create(TexturePtr texture, Vec4 rect, Vec2 pivot, float pixelsPerUnit) {
  Sprite s;
  if (texture && (rect.z <= 0 || rect.w <= 0))
    rect = Vec4(0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  // Moved only after its width and height have been read above.
  s.texture = std::move(texture);
  s.rect = rect;
  s.pivot = pivot;
  // Zero or a negative number falls back to the default of 100.
  s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
  return s;
}

bool Sprite::Resolve(const AssetFiles& assets, std::string* error) {
  if (texture) return true;
  // Nothing to load; error is left untouched, so a caller wanting a message must check the path
  // itself, as Image::SetSprite does.
  if (path.empty()) return false;
  texture = Texture::Load(assets, path, error);
  if (!texture) return false;
  if (rect.z <= 0 || rect.w <= 0)
    rect = Vec4(0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return true;
}

void FieldTraits<Sprite>::Read(const nlohmann::json& j, Sprite& out, FieldReader& r) {
  // Reset first, so keys absent from the JSON get their defaults rather than values left from
  // before.
  out = Sprite();
  if (j.is_null()) return;
  if (j.is_string()) {
    out.path = j.get<std::string>();
    return;
  }
  if (!j.is_object() || !j.contains("path") || !j["path"].is_string())
    FieldReader::Fail("expected a picture path, {\"path\", \"rect\", \"pivot\", \"pixelsPerUnit\"} or null");
  for (auto& [k, v] : j.items()) {
    if (k == "path")
      out.path = v.get<std::string>();
    else if (k == "rect")
      FieldTraits<Vec4>::Read(v, out.rect, r);
    else if (k == "pivot")
      FieldTraits<Vec2>::Read(v, out.pivot, r);
    else if (k == "pixelsPerUnit")
      FieldTraits<float>::Read(v, out.pixelsPerUnit, r);
    else
      FieldReader::Fail("sprite: unknown key '" + k + "'");
  }
}

nlohmann::json FieldTraits<Sprite>::Write(const Sprite& s) {
  // Only a sprite with neither path nor texture becomes null; one read from a plain string is
  // written back in the object form.
  if (s.path.empty() && !s.texture) return nullptr;
  return {{"path", s.path},
          {"rect", FieldTraits<Vec4>::Write(s.rect)},
          {"pivot", FieldTraits<Vec2>::Write(s.pivot)},
          {"pixelsPerUnit", s.pixelsPerUnit}};
}

}  // namespace hw
