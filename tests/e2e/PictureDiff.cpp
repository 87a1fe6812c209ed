// picture_diff A.png B.png MIN_PERCENT TOLERANCE: compares two pictures of the same size channel
// by channel (red, green, blue; screenshots are opaque). Prints how many channels are within
// TOLERANCE levels of each other and the largest difference; exits 0 when at least MIN_PERCENT of
// them are, 1 when fewer are or the sizes differ, 2 when a picture cannot be read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/render/Bitmap.h"
#include "platform/render/ImageCodec.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: picture_diff A.png B.png MIN_PERCENT TOLERANCE\n");
    return 2;
  }
  hw::Bitmap a, b;
  std::string error;
  for (auto [path, bitmap] : {std::pair{argv[1], &a}, std::pair{argv[2], &b}}) {
    if (!hw::DecodeImageFile(path, *bitmap, &error)) {
      std::fprintf(stderr, "picture_diff: %s: %s\n", path, error.c_str());
      return 2;
    }
  }
  const double minPercent = std::atof(argv[3]);
  const int tolerance = std::atoi(argv[4]);
  if (a.width != b.width || a.height != b.height) {
    std::printf("%s is %dx%d, %s is %dx%d\n", argv[1], a.width, a.height, argv[2], b.width, b.height);
    return 1;
  }
  size_t channels = 0, within = 0;
  int largest = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) {
    if (i % 4 == 3) continue;
    int d = std::abs(a.rgba[i] - b.rgba[i]);
    ++channels;
    within += d <= tolerance;
    largest = std::max(largest, d);
  }
  const double percent = channels ? 100.0 * static_cast<double>(within) / static_cast<double>(channels) : 100.0;
  std::printf("%.3f %% of %zu channels within %d levels (%zu differ by more), largest difference %d\n", percent,
              channels, tolerance, channels - within, largest);
  return percent >= minPercent ? 0 : 1;
}
