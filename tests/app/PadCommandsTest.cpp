// The driver's virtual game controller: what it presses and moves arrives through SDL's pad reader
// as the game reads it, and what the game asks of its motors is what the pad got.
#include <gtest/gtest.h>

#include "app/AutomationDriver.h"
#include "app/PadCommands.h"
#include "platform/core/Engine.h"

using namespace hw;

namespace {

struct PadCommandsTest : ::testing::Test {
  Engine engine;
  AutomationDriver driver{engine, {[this](int n) { engine.RunFrames(n); }, [this](double s) { engine.RunFor(s); }}};
  PadCommandsTest() { AddPadCommands(driver, engine, [this](int n) { engine.RunFrames(n); }); }
  std::string Run(const std::string& line) { return driver.RunLine(line); }
};

}  // namespace

TEST_F(PadCommandsTest, ButtonsAndAxesReachTheGameThroughSdlsReader) {
  const Input& in = engine.input();
  ASSERT_EQ(Run("pad x down"), "ok");
  engine.RunFrames(1);
  EXPECT_TRUE(in.padConnected());
  EXPECT_TRUE(in.GetPadButtonDown(PadButton::X));
  EXPECT_TRUE(in.GetPadButton(PadButton::X));
  EXPECT_EQ(in.GetPadAxis(PadAxis::LeftTrigger), 0.f);  // an untouched trigger reads released, not half-way
  ASSERT_EQ(Run("pad x up"), "ok");
  engine.RunFrames(1);
  EXPECT_TRUE(in.GetPadButtonUp(PadButton::X));

  struct Case {
    const char* line;
    PadAxis axis;
    float value;
  } cases[] = {
      {"pad-axis lefty 1", PadAxis::LeftY, 1.f},           // up is positive, as the game reads it
      {"pad-axis leftx -0.5", PadAxis::LeftX, -0.5f},
      {"pad-axis leftx 0.1", PadAxis::LeftX, 0.f},         // inside the dead zone
      {"pad-axis righttrigger 0.6", PadAxis::RightTrigger, 0.6f},
      {"pad-axis lefty 0", PadAxis::LeftY, 0.f},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Run(c.line), "ok") << c.line;
    engine.RunFrames(1);
    EXPECT_NEAR(in.GetPadAxis(c.axis), c.value, 0.01f) << c.line;
  }
  EXPECT_NEAR(in.GetAxis("Vertical"), 0.6f, 0.01f);  // the trigger drives on

  EXPECT_EQ(Run("pad-rumbles"), "ok none");
  engine.input().Rumble(0.5f, 0.5f);
  engine.input().Rumble(1.f, 0.25f);
  EXPECT_EQ(Run("pad-rumbles"), "ok 0.50/0.50 1.00/1.00");
}

TEST_F(PadCommandsTest, RefusesWhatNoPadHas) {
  struct Case {
    const char* line;
    const char* answer;
  } cases[] = {
      {"pad z down", "error: unknown pad button 'z' (a, b, x, y, back, guide, start, leftstick, rightstick, "
                     "leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright)"},
      {"pad a sideways", "error: usage: pad BUTTON down|up|press"},
      {"pad a", "error: usage: pad BUTTON down|up|press"},
      {"pad-axis wheel 1", "error: unknown pad axis 'wheel' (leftx, lefty, rightx, righty, lefttrigger, righttrigger)"},
      {"pad-axis leftx 1.5", "error: pad-axis leftx: the value goes from -1 to 1"},
      {"pad-axis righttrigger -0.2", "error: pad-axis righttrigger: the value goes from 0 to 1"},
      {"pad-axis leftx nan", "error: usage: pad-axis AXIS VALUE"},
      {"pad-rumbles now", "error: usage: pad-rumbles"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.answer) << c.line;
  EXPECT_FALSE(engine.input().padConnected());  // nothing was plugged in for a refused command
}
