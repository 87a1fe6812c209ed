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

class TextCache {
 public:
  // The rasterised text, made on first use; kept until it goes unused for a few hundred frames.
  TexturePtr Get(const std::string& text, const TextStyle& style);
  void EndFrame();
  size_t size() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::string, int, int, int, bool, std::string>;
  struct Entry {
    TexturePtr texture;
    int unusedFrames = 0;
  };
  std::map<Key, Entry> entries_;
};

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

 private:
  std::vector<OverlayQuad>& out_;
  bool drawsPixels_;
  TextCache& texts_;
  float scale_;
};

}  // namespace hw
