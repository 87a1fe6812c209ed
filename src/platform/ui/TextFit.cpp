#include "platform/ui/TextFit.h"

#include <algorithm>
#include <vector>

namespace hw {

namespace {

constexpr const char* kEllipsis = "…";

bool Fits(Vec2 size, Vec2 box) { return size.x <= box.x + 0.5f && size.y <= box.y + 0.5f; }

// Byte offsets where each UTF-8 character starts, and the end.
std::vector<size_t> CharacterStarts(const std::string& s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}

std::string CutWithEllipsis(const std::string& s, size_t end) {
  std::string head = s.substr(0, end);
  while (!head.empty() && head.back() == ' ') head.pop_back();
  return head + kEllipsis;
}

}  // namespace

FittedText FitText(const std::string& text, TextStyle style, Vec2 box, int minPixelSize) {
  FittedText out{text, style.pixelSize, MeasureText(text, style)};
  if (text.empty() || box.x <= 0.f || box.y <= 0.f || Fits(out.size, box)) return out;

  // The largest size from the floor up to the wanted one that fits (a text grows with its size).
  int lo = std::clamp(minPixelSize, 1, style.pixelSize), hi = style.pixelSize - 1;
  int best = 0;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    style.pixelSize = mid;
    if (Fits(MeasureText(text, style), box)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  if (best > 0) {
    style.pixelSize = best;
    return {text, best, MeasureText(text, style)};
  }

  // At the floor and still too big: the longest head that fits with the ellipsis after it.
  style.pixelSize = std::clamp(minPixelSize, 1, out.pixelSize);
  std::vector<size_t> starts = CharacterStarts(text);
  size_t keep = 0;  // characters kept
  size_t a = 0, b = starts.size() - 2;
  while (a <= b && b < starts.size()) {
    size_t mid = (a + b) / 2;
    if (Fits(MeasureText(CutWithEllipsis(text, starts[mid]), style), box)) {
      keep = mid;
      a = mid + 1;
    } else {
      if (mid == 0) break;
      b = mid - 1;
    }
  }
  std::string shown = CutWithEllipsis(text, starts[keep]);
  return {shown, style.pixelSize, MeasureText(shown, style)};
}

}  // namespace hw
