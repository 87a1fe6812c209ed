/*
 * Turns fills, pictures and texts into a list of overlay quads. TextCache::Get rasterises a text
 * on first use and Place packs it into a shared atlas, which also holds a white patch so that
 * fills can use the same texture. When the atlas has no room a new one is started and the cache is
 * emptied. EndFrame ages the entries, so it has to run once per frame. Without pixel drawing,
 * texts are skipped but fills and pictures are still queued.
 */
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace hw {

namespace {
const std::pair<const char*, TextAnchor> kAnchorNames[] = {
      {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
}  // namespace

const char* TextAnchorName(TextAnchor anchor) {
  for (auto& [name, a] : kAnchorNames)
    if (a == anchor) return name;
  // Reached only for a value outside the table.
  return "MiddleCenter";
}

// Leaves out unchanged when the name is unknown; the comparison is case-sensitive.
bool TextAnchorFromName(const std::string& n, TextAnchor& out) {
  for (auto& [name, a] : kAnchorNames)
    if (n == name) {
      out = a;
      return true;
    }
  return false;
}

void TextCache::NewAtlas() {
  // A new texture rather than a cleared one: quads already made this frame keep theirs.
  Bitmap b;
  b.width = b.height = kAtlasSize;
  b.rgba.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  // Paints a 4 by 4 opaque white patch in the top left corner for WhiteUv.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) std::fill_n(b.rgba.begin() + (static_cast<size_t>(y) * kAtlasSize + x) * 4, 4, 255);
  atlas_ = Texture::FromBitmap(std::move(b));
  // The first shelf starts past the white patch with one pixel to spare, and is at least as high
  // as the patch, so no text overwrites it.
  shelfX_ = 5;
  shelfY_ = 0;
  shelfHeight_ = 5;
  ++atlasesMade_;
  // Old entries point into the old atlas; they are made again on their next use.
  entries_.clear();
}

bool TextCache::WhiteUv(TexturePtr& texture, Vec2& uv) {
  if (!atlas_) NewAtlas();
  texture = atlas_;
  // Points at the middle of the white patch, 2 pixels from the left and top edges, so filtered
  // sampling still meets only white. The second coordinate is flipped because it counts from the
  // bottom.
  uv = Vec2(2.f / kAtlasSize, 1.f - 2.f / kAtlasSize);
  return true;
}

// Packs bitmaps left to right on shelves that stack downwards. On false the slot is untouched; Get
// then retries on a new atlas and finally gives the bitmap a texture of its own.
bool TextCache::Place(const Bitmap& b, TextSlot& slot) {
  // One empty pixel to the right of and below each bitmap keeps filtering from blending
  // neighbours.
  const int pad = 1;
  if (b.width + pad > kAtlasSize || b.height + pad > kAtlasSize / 4) return false;  // too big to share
  if (!atlas_) NewAtlas();
  if (shelfX_ + b.width + pad > kAtlasSize) {  // next shelf
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + b.height + pad > kAtlasSize) return false;
  int x = shelfX_, y = shelfY_;
  atlas_->UpdateRegion(x, y, b);
  shelfX_ += b.width + pad;
  // A shelf is as high as its tallest bitmap: heights of 20 and 30 make it 31 with padding, and
  // the next shelf starts 31 rows further down.
  shelfHeight_ = std::max(shelfHeight_, b.height + pad);
  const float n = static_cast<float>(kAtlasSize);
  slot.texture = atlas_;
  // Texture coordinates have their origin at the bottom left; atlas rows count from the top.
  slot.uvMin = Vec2(static_cast<float>(x) / n, 1.f - static_cast<float>(y + b.height) / n);
  slot.uvMax = Vec2(static_cast<float>(x + b.width) / n, 1.f - static_cast<float>(y) / n);
  slot.size = Vec2(static_cast<float>(b.width), static_cast<float>(b.height));
  return true;
}

TextSlot TextCache::Get(const std::string& text, const TextStyle& style) {
  // The key has to include whatever changes the bitmap; colour is left out because it is applied
  // to the quad.
  Key key{text, style.pixelSize, static_cast<int>(style.align), style.wrapWidth, style.bold, style.fontPath};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Bitmap b = RasterizeText(text, style);
    Entry e;
    // A text that yields no bitmap is cached with an empty slot, so it is not rasterised again on
    // each draw.
    if (!b.empty()) {
      if (!Place(b, e.slot)) {
        // The atlas is full: start another, then try once more.
        NewAtlas();
        if (!Place(b, e.slot)) {
          // The size must be read before the bitmap is moved into its texture.
          e.slot.size = Vec2(static_cast<float>(b.width), static_cast<float>(b.height));
          e.slot.texture = Texture::FromBitmap(std::move(b));
        }
      }
    }
    // Inserted only after placing, because NewAtlas clears entries_ and would remove an entry
    // added earlier.
    it = entries_.emplace(std::move(key), std::move(e)).first;
  }
  it->second.unusedFrames = 0;
  return it->second.slot;
}

void TextCache::EndFrame() {
  // Get resets the count, so an entry goes at the 301st EndFrame in a row without use. Its atlas
  // space is not reused; that comes back only with a new atlas.
  for (auto it = entries_.begin(); it != entries_.end();)
    it = ++it->second.unusedFrames > 300 ? entries_.erase(it) : std::next(it);
}

void UiPainter::Fill(const UiRect& r, const Vec4& color) {
  if (color.a <= 0.f) return;
  OverlayQuad q;
  q.min = r.min;
  q.max = r.max;
  q.color = color;
  if (drawsPixels_) {
    Vec2 uv;
    texts_.WhiteUv(q.texture, uv);
    // Both corners share one coordinate, so the whole quad samples the white patch and shows the
    // plain colour.
    q.uvMin = q.uvMax = uv;
  }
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

TextStyle UiTextStyle(float fontSize, float scale, const UiRect& r, TextAnchor anchor, bool wrap, bool bold) {
  // Relies on the anchors being numbered row by row from the upper left: 5 gives column 2 here,
  // and row 1 in DrawText, which is middle right.
  int col = static_cast<int>(anchor) % 3;
  TextStyle style;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  style.align = col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
  // A rectangle narrower than a couple of letters (a text laid out with no width) does not wrap:
  // one letter per line helps nobody.
  int width = static_cast<int>(r.size().x);
  // Zero turns wrapping off: text of 24 pixels wraps only in a rectangle at least 48 pixels wide.
  style.wrapWidth = wrap && width >= 2 * style.pixelSize ? width : 0;
  style.bold = bold;
  return style;
}

void UiPainter::DrawText(const std::string& text, const UiRect& r, float fontSize, const Vec4& color, TextAnchor anchor,
                         bool wrap, bool bold) {
  if (!drawsPixels_ || text.empty() || color.a <= 0.f) return;
  DrawText(text, r, UiTextStyle(fontSize, scale_, r, anchor, wrap, bold), color, anchor);
}

void UiPainter::DrawText(const std::string& text, const UiRect& r, const TextStyle& style, const Vec4& color,
                         TextAnchor anchor) {
  if (!drawsPixels_ || text.empty() || color.a <= 0.f) return;
  int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  TextSlot t = texts_.Get(text, style);
  if (!t) return;
  Vec2 size = t.size;
  Vec2 pos;
  pos.x = col == 0 ? r.min.x : col == 1 ? r.center().x - size.x * 0.5f : r.max.x - size.x;
  // Y grows upwards, so the upper row aligns the top of the bitmap with max.y and the lower row
  // its bottom with min.y.
  pos.y = row == 0 ? r.max.y - size.y : row == 1 ? r.center().y - size.y * 0.5f : r.min.y;
  pos = glm::floor(pos + 0.5f);  // whole pixels keep glyphs sharp
  Textured({pos, pos + size}, t.texture, t.uvMin, t.uvMax, color);
}

}  // namespace hw
