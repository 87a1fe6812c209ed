#pragma once
// An RGBA picture in memory, 8 bits per channel, rows from the top down.
#include <cstdint>
#include <vector>

namespace hw {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  // Pixels whose alpha is above zero; a rendered text with no glyphs has none.
  int CountVisible() const {
    int n = 0;
    for (size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] > 0;
    return n;
  }
};

}  // namespace hw
