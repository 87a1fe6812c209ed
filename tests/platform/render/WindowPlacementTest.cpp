// A window kept from an earlier run opens where it was only when the player can still see and
// drag it there; a place off every display (a monitor unplugged since) opens it centred.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/render/WindowPlacement.h"

using namespace hw;

TEST(WindowPlacement, APlaceOffEveryDisplayIsNotKept) {
  const std::vector<ScreenRect> two = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};  // side by side
  struct Case {
    ScreenRect window;
    bool kept;
  } cases[] = {
      {{100, 100, 1280, 720}, true},                     // on the first display
      {{2500, 300, 1280, 720}, true},                    // on the second
      {{1800, 100, 1280, 720}, true},                    // across both
      {{-1180, 100, 1280, 720}, true},                   // mostly off the left edge, 100 px still on
      {{-1181, 100, 1280, 720}, false},                  // 99 px on
      {{100, 1030, 1280, 720}, true},                    // the top 50 px still on
      {{100, 1031, 1280, 720}, false},                   // 49 px
      {{100, -10, 1280, 720}, false},                    // the title bar above the top: cannot be grabbed
      {{5000, 100, 1280, 720}, false},                   // where a third display was
      {{100, 1200, 1280, 720}, false},                   // below the first display, where none is
      {{2500, 1200, 1280, 720}, true},                   // on the taller second display
      {{INT_MAX - 10, INT_MAX - 10, 8192, 8192}, false}, // numbers that would overflow
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsOnSomeDisplay(c.window, two), c.kept) << c.window.x << "," << c.window.y;
  EXPECT_FALSE(IsOnSomeDisplay({100, 100, 1280, 720}, {})) << "no display at all";
  EXPECT_TRUE(IsOnSomeDisplay({-2000, 1200, 1280, 720}, {{-2560, 1080, 2560, 1440}})) << "a display up and to the left";
}
