// The tilt card: shown once per profile, only under the tilt scheme and only once the game runs
// at full speed, with the tilt that gives full lock and a marker that follows the phone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SceneHarness.h"
#include "level/TiltHint.h"
#include "level/TutorialUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

using namespace hw;
using namespace hw::test;

namespace {

struct TiltLevel {
  SceneHarness g;
  TiltLevel(int controls, int shownBefore, int level) {
    Debug::SetStderr(false);
    g.store.SetInt("firstrun", 1);
    g.store.SetInt("controls", controls);
    g.store.SetInt("selected_level", level);
    if (shownBefore) g.store.SetInt("haulway_tilt_hint_shown", 1);
    g.Load("Scene");
    g.engine.RunFrames(3);
    Debug::SetStderr(true);
  }
  bool shown() { return g.engine.Find("HUD/TiltHint")->activeSelf(); }
  int flag() { return g.store.GetInt("haulway_tilt_hint_shown", 0); }
};

}  // namespace

TEST(TiltHint, ShowsOnceAndOnlyForTiltSteering) {
  struct Case {
    int controls, shownBefore;
    bool shows;
  } cases[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}, {2, 0, false}};
  for (const Case& c : cases) {
    TiltLevel s(c.controls, c.shownBefore, 3);
    EXPECT_EQ(s.shown(), c.shows) << "controls " << c.controls << ", shown before " << c.shownBefore;
    EXPECT_EQ(s.flag(), c.shows || c.shownBefore ? 1 : 0) << "controls " << c.controls;
  }
}

TEST(TiltHint, WaitsForTheTutorialThenShowsFullLockAndFollowsThePhone) {
  TiltLevel s(0, 0, 0);  // the first level's tutorial boxes come up first
  EXPECT_FALSE(s.shown());
  EXPECT_EQ(s.flag(), 0);
  auto* tutorial = s.g.engine.Find("Levels/Level0")->GetComponent<TutorialUI>();
  while (s.g.engine.time().timeScale() < 1.f) tutorial->OkClick();
  s.g.engine.RunFrames(1);
  ASSERT_TRUE(s.shown());
  EXPECT_EQ(s.flag(), 1);

  auto* hint = s.g.engine.Find("HUD")->GetComponent<TiltHint>();
  float sensitivity = 2.5f;  // the shipped trucks'
  EXPECT_NEAR(TiltHint::FullLockDegrees(sensitivity), 23.58f, 0.01f);
  EXPECT_NE(hint->range_text->text.find("24\u00B0"), std::string::npos) << hint->range_text->text;
  // Level, a little right, past full lock to the left: the marker goes with it and stops at the end.
  const float rolls[] = {0.f, 10.f, -40.f};
  const float expected[] = {0.f, std::sin(glm::radians(10.f)) * sensitivity * 250.f, -250.f};
  for (int i = 0; i < 3; ++i) {
    float r = glm::radians(rolls[i]);
    s.g.engine.injectedInput()->state.acceleration = Vec3(std::sin(r), -std::cos(r), 0.f);
    s.g.engine.RunFrames(1);
    EXPECT_NEAR(hint->marker->anchoredPosition.x, expected[i], 0.5f) << rolls[i];
  }
  s.g.engine.SendMessage("HUD", "OkClick");
  s.g.engine.RunFrames(1);
  EXPECT_FALSE(s.shown());
}

TEST(TiltHint, GoesByItselfAfterItsTime) {
  TiltLevel s(0, 0, 3);
  ASSERT_TRUE(s.shown());
  auto* hint = s.g.engine.Find("HUD")->GetComponent<TiltHint>();
  s.g.engine.RunFrames(static_cast<int>(hint->show_seconds * 60.f) - 10);
  EXPECT_TRUE(s.shown());
  s.g.engine.RunFrames(20);
  EXPECT_FALSE(s.shown());
}
