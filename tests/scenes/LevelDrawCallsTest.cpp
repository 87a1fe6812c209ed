// What the level view costs to draw: every level, seen from the follow camera and from the cab,
// stays within the draw calls a phone's driver can take in a frame; and the low graphics quality
// draws less on every level.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "SceneHarness.h"
#include "level/CameraSwitch.h"
#include "level/LevelSelection.h"
#include "platform/core/GameObject.h"

using namespace hw;
using namespace hw::test;

namespace {

constexpr int kMaxDrawCalls = 150;

struct ViewCost {
  int drawCalls = 0;
  int itemsDrawn = 0;
  int64_t vertices = 0;
};

// The frame of `level` a second after it started, from the follow camera or the cab.
ViewCost Cost(int level, bool inside, const RenderQuality& quality = RenderQuality::High()) {
  SceneHarness s;
  s.store.SetInt("firstrun", 1);
  s.store.SetInt("selected_level", level);
  s.systems.renderer.SetQuality(quality);
  s.Load("Scene");
  s.engine.RunFrames(50);
  if (inside) s.engine.Find("HUD")->GetComponent<CameraSwitch>()->ClickSwitchCamera();
  s.engine.RunFrames(1);
  const FrameStats& stats = s.systems.renderer.lastFrameStats();
  return {stats.drawCalls, stats.itemsDrawn, stats.vertices};
}

}  // namespace

TEST(LevelDrawCalls, EveryLevelFromBothCamerasStaysWithinTheBudget) {
  int levels = 0;
  {
    SceneHarness s;
    s.Load("Scene");
    levels = s.engine.Find("Systems")->GetComponent<LevelSelection>()->levelCount();
  }
  ASSERT_GE(levels, 13);
  for (int level = 0; level < levels; ++level)
    for (bool inside : {false, true}) {
      ViewCost c = Cost(level, inside);
      std::printf("level %d, %s camera: %d draw calls, %d items, %lld vertices\n", level, inside ? "inside" : "follow",
                  c.drawCalls, c.itemsDrawn, static_cast<long long>(c.vertices));
      EXPECT_LE(c.drawCalls, kMaxDrawCalls) << "level " << level << (inside ? ", inside camera" : ", follow camera");
      EXPECT_GT(c.itemsDrawn, 0) << "level " << level;
    }
}

TEST(LevelDrawCalls, TheLowQualityDrawsLessOnEveryLevel) {
  SceneHarness s;
  s.Load("Scene");
  const int levels = s.engine.Find("Systems")->GetComponent<LevelSelection>()->levelCount();
  for (int level = 0; level < levels; ++level) {
    ViewCost high = Cost(level, false), low = Cost(level, false, RenderQuality::Low());
    EXPECT_LT(low.drawCalls, high.drawCalls) << "level " << level;
    EXPECT_LE(low.itemsDrawn, high.itemsDrawn) << "level " << level;
    EXPECT_LT(low.vertices, high.vertices) << "level " << level;
  }
}
