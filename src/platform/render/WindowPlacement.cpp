/*
 * Decides whether enough of a window overlaps a single display, testing each display on its own
 * and stopping at the first that fits.
 */
#include "platform/render/WindowPlacement.h"

#include <algorithm>

namespace hw {

bool IsOnSomeDisplay(const ScreenRect& window, const std::vector<ScreenRect>& displays) {
  for (const ScreenRect& d : displays) {
    // In 64 bits: a broken file may hold numbers near the ends of an int.
    const long long left = std::max<long long>(window.x, d.x);
    const long long right = std::min<long long>(static_cast<long long>(window.x) + window.width,
                                                static_cast<long long>(d.x) + d.width);
    const long long top = std::max<long long>(window.y, d.y);
    const long long bottom = std::min<long long>(static_cast<long long>(window.y) + window.height,
                                                 static_cast<long long>(d.y) + d.height);
    const bool topEdgeOnIt = window.y >= d.y && window.y < static_cast<long long>(d.y) + d.height;
    // A window at x 1850 on a display spanning 0 to 1920 overlaps it by 70, under the 100 needed.
    // Without overlap the difference is zero or negative, which fails too.
    if (topEdgeOnIt && right - left >= kMinVisibleWidth && bottom - top >= kMinVisibleHeight) return true;
  }
  return false;
}

}  // namespace hw
