// Each level's time of day, as the player meets it: a day, a dusk and at least two nights, with
// the sun's shadows and sky on every level, and at night the truck's headlights and the police
// truck's flashing lights among the lamps the frame is lit by.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SceneHarness.h"
#include "level/GameUI.h"
#include "level/LevelSelection.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

using namespace hw;
using namespace hw::test;

namespace {

enum class TimeOfDay { Day, Dusk, Night };

struct LevelLight {
  TimeOfDay time = TimeOfDay::Day;
  bool shadows = false;
  bool sky = false;
  int spots = 0;   // headlights among the lamps
  int points = 0;  // flashing lights among the lamps
};

// The window's frame of `level` played with `truck`, after `lights` pressed the Lights button.
LevelLight LightOf(int level, int truck = 0, bool lights = false) {
  SceneHarness s;
  s.store.SetInt("firstrun", 1);
  s.store.SetInt("selected_level", level);
  s.store.SetInt("selected_vehicle", truck);
  s.Load("Scene");
  s.engine.RunFrames(5);
  if (lights) {
    GameUI::instance(s.engine)->LightsClick();
    s.engine.RunFrames(30);
  }
  RenderFrame f = s.systems.renderer.BuildFrame();
  LevelLight out;
  const float brightest = std::max({f.sun.color.r, f.sun.color.g, f.sun.color.b});
  const float elevation = glm::degrees(std::asin(std::clamp(-glm::normalize(f.sun.direction).y, -1.f, 1.f)));
  out.time = brightest < 0.45f ? TimeOfDay::Night : elevation < 20.f ? TimeOfDay::Dusk : TimeOfDay::Day;
  out.shadows = f.shadow.enabled && !f.shadow.casters.empty();
  const CameraPass* window = nullptr;
  for (const CameraPass& p : f.passes)
    if (!p.target) window = &p;
  if (!window) return out;
  out.sky = window->sky && f.sun.givesSky;
  for (const PointLight& p : window->pointLights) ++(p.cosHalfAngle > -1.f ? out.spots : out.points);
  return out;
}

int LevelCount() {
  SceneHarness s;
  s.Load("Scene");
  return s.engine.Find("Systems")->GetComponent<LevelSelection>()->levelCount();
}

}  // namespace

TEST(LevelLight, EveryLevelHasSunShadowsAndSkyAndTheNightsAreLitByTheTrucksOwnLamps) {
  int days = 0, dusks = 0, nights = 0;
  int firstNight = -1;
  for (int level = 0; level < LevelCount(); ++level) {
    LevelLight l = LightOf(level);
    EXPECT_TRUE(l.shadows) << "level " << level;
    EXPECT_TRUE(l.sky) << "level " << level;
    EXPECT_EQ(l.points, 0) << "level " << level << ": the police truck is not the one driven";
    if (l.time == TimeOfDay::Night) {
      ++nights;
      if (firstNight < 0) firstNight = level;
      EXPECT_EQ(l.spots, 1) << "level " << level << ": the headlights light the road at night";
    } else {
      ++(l.time == TimeOfDay::Dusk ? dusks : days);
      EXPECT_EQ(l.spots, 0) << "level " << level << ": no headlights under the sun";
    }
  }
  EXPECT_GE(days, 1);
  EXPECT_GE(dusks, 1);
  EXPECT_GE(nights, 2);
  // The police truck at night, its lights switched on: its headlights and one flashing lamp.
  ASSERT_GE(firstNight, 0);
  LevelLight police = LightOf(firstNight, 2, true);
  EXPECT_EQ(police.spots, 1);
  EXPECT_EQ(police.points, 1);
  EXPECT_EQ(LightOf(firstNight, 2, false).points, 0) << "until the player switches them on";
}
