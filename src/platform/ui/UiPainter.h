#pragma once
// What UI elements draw with: coloured and textured quads and texts, in window pixels, appended
// to the frame's overlay. Texts are rasterised once per text, size and wrap, and kept while used.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/UiRect.h"

namespace hw {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// "UpperLeft" ... "LowerRight"; false when the name is none of them.
bool TextAnchorFromName(const std::string& name, TextAnchor& out);
const char* TextAnchorName(TextAnchor anchor);

// A rasterised text: its texture (mostly the shared atlas) and where in it the text is.
struct TextSlot {
  TexturePtr texture;
  Vec2 uvMin{0.f}, uvMax{1.f};
  Vec2 size{0.f};  // pixels
  explicit operator bool() const { return texture != nullptr; }
};

// Texts rasterised once per text, size and wrap, packed into one atlas texture so that a screen of
// texts and plain fills is drawn in a few calls. Kept while used; a full atlas starts a new one.
class TextCache {
 public:
  TextSlot Get(const std::string& text, const TextStyle& style);
  // The atlas and the texture coordinate of its white block, so plain fills batch with texts.
  bool WhiteUv(TexturePtr& texture, Vec2& uv);
  void EndFrame();
  size_t size() const { return entries_.size(); }
  int atlasesMade() const { return atlasesMade_; }

  static constexpr int kAtlasSize = 1024;

 private:
  using Key = std::tuple<std::string, int, int, int, bool, std::string>;
  struct Entry {
    TextSlot slot;
    int unusedFrames = 0;
  };
  void NewAtlas();
  bool Place(const Bitmap& b, TextSlot& slot);
  std::map<Key, Entry> entries_;
  TexturePtr atlas_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int atlasesMade_ = 0;
};

// How a UI text of `fontSize` reference units is rasterised in `r` at `scale` pixels per unit:
// its pixel size, line alignment and wrap width.
TextStyle UiTextStyle(float fontSize, float scale, const UiRect& r, TextAnchor anchor, bool wrap, bool bold);

class UiPainter {
 public:
  UiPainter(std::vector<OverlayQuad>& out, bool drawsPixels, TextCache& texts, float scale)
      : out_(out), drawsPixels_(drawsPixels), texts_(texts), scale_(scale) {}

  float scale() const { return scale_; }  // pixels per reference unit
  bool drawsPixels() const { return drawsPixels_; }

  void Fill(const UiRect& r, const Vec4& color);
  void Textured(const UiRect& r, const TexturePtr& t, Vec2 uvMin, Vec2 uvMax, const Vec4& color);
  // `fontSize` in reference units; the text is wrapped to the rectangle's width when `wrap`.
  void DrawText(const std::string& text, const UiRect& r, float fontSize, const Vec4& color, TextAnchor anchor,
                bool wrap, bool bold = false);
  // The same with the style already worked out (see UiTextStyle).
  void DrawText(const std::string& text, const UiRect& r, const TextStyle& style, const Vec4& color, TextAnchor anchor);

 private:
  std::vector<OverlayQuad>& out_;
  bool drawsPixels_;
  TextCache& texts_;
  float scale_;
};

}  // namespace hw
