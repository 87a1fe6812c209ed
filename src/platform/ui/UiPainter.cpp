#include "platform/ui/UiPainter.h"

#include <cmath>

namespace hw {

bool TextAnchorFromName(const std::string& n, TextAnchor& out) {
  static const std::pair<const char*, TextAnchor> names[] = {
      {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
  for (auto& [name, a] : names)
    if (n == name) {
      out = a;
      return true;
    }
  return false;
}

TexturePtr TextCache::Get(const std::string& text, const TextStyle& style) {
  Key key{text, style.pixelSize, static_cast<int>(style.align), style.wrapWidth, style.bold, style.fontPath};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Bitmap b = RasterizeText(text, style);
    Entry e;
    if (!b.empty()) e.texture = Texture::FromBitmap(std::move(b));
    it = entries_.emplace(std::move(key), std::move(e)).first;
  }
  it->second.unusedFrames = 0;
  return it->second.texture;
}

void TextCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = ++it->second.unusedFrames > 300 ? entries_.erase(it) : std::next(it);
}

void UiPainter::Fill(const UiRect& r, const Vec4& color) {
  if (color.a <= 0.f) return;
  OverlayQuad q;
  q.min = r.min;
  q.max = r.max;
  q.color = color;
  out_.push_back(std::move(q));
}

void UiPainter::Textured(const UiRect& r, const TexturePtr& t, Vec2 uvMin, Vec2 uvMax, const Vec4& color) {
  if (color.a <= 0.f) return;
  OverlayQuad q;
  q.min = r.min;
  q.max = r.max;
  q.uvMin = uvMin;
  q.uvMax = uvMax;
  q.color = color;
  q.texture = t;
  out_.push_back(std::move(q));
}

void UiPainter::DrawText(const std::string& text, const UiRect& r, float fontSize, const Vec4& color, TextAnchor anchor,
                         bool wrap, bool bold) {
  if (!drawsPixels_ || text.empty() || color.a <= 0.f) return;
  int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  TextStyle style;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale_)));
  style.align = col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
  style.wrapWidth = wrap ? std::max(1, static_cast<int>(r.size().x)) : 0;
  style.bold = bold;
  TexturePtr t = texts_.Get(text, style);
  if (!t) return;
  Vec2 size(static_cast<float>(t->width()), static_cast<float>(t->height()));
  Vec2 pos;
  pos.x = col == 0 ? r.min.x : col == 1 ? r.center().x - size.x * 0.5f : r.max.x - size.x;
  pos.y = row == 0 ? r.max.y - size.y : row == 1 ? r.center().y - size.y * 0.5f : r.min.y;
  pos = glm::floor(pos + 0.5f);  // whole pixels keep glyphs sharp
  Textured({pos, pos + size}, t, Vec2(0.f), Vec2(1.f), color);
}

}  // namespace hw
