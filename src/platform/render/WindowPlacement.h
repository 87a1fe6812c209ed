#pragma once
// Whether a window kept from an earlier run can open where it was: a display may have gone since
// (a laptop off its dock), and a window placed off every display could never be seen or moved.
#include <vector>

namespace hw {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The least of a window that must lie on one display for the player to see and drag it.
constexpr int kMinVisibleWidth = 100;
constexpr int kMinVisibleHeight = 50;

// True when the window's top edge (where a title bar is) lies on one of the displays and at least
// kMinVisibleWidth x kMinVisibleHeight of the window lies on that display.
bool IsOnSomeDisplay(const ScreenRect& window, const std::vector<ScreenRect>& displays);

}  // namespace hw
