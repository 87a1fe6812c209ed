// Police lights count frames: a lit light holds for lights_frame_length + 1 frames.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/PoliceLights.h"

using namespace hw;
using namespace hw::test;

namespace {

struct Lights : LevelFixture {
  PoliceLights* lights = nullptr;
  std::vector<GameObject*> lamps;
  // The lamp list is filled while the car sleeps, so the component finds it complete when it
  // wakes.
  void Build(int count) {
    GameObject* car = Holder("Car");
    for (int i = 0; i < count; ++i) lamps.push_back(Child(car, "Lamp" + std::to_string(i)));
    lights = car->AddComponent<PoliceLights>();
    for (auto* l : lamps) lights->lights.emplace_back(l);
    car->SetActive(true);
    engine.RunFrames(1);  // starts: everything off
  }
  // Gives the index of the single lit lamp, -1 when all are dark and -2 when several are lit, so
  // comparing with an index also proves that the others are off.
  int Lit() const {
    int lit = -1, n = 0;
    for (size_t i = 0; i < lamps.size(); ++i)
      if (lamps[i]->activeSelf()) {
        lit = static_cast<int>(i);
        ++n;
      }
    return n > 1 ? -2 : lit;
  }
};

}  // namespace

TEST(PoliceLights, ThreeLightsStepEvery26FramesStartingAtIndexOne) {
  Lights f;
  f.Build(3);
  EXPECT_EQ(f.Lit(), -1);
  EXPECT_EQ(PoliceLights::instance(f.engine), f.lights);
  f.lights->SwitchLightState();
  f.engine.RunFrames(25);
  EXPECT_EQ(f.Lit(), -1);
  f.engine.RunFrames(1);  // the 26th counted frame
  EXPECT_EQ(f.Lit(), 1);
  f.engine.RunFrames(26);
  EXPECT_EQ(f.Lit(), 2);
  // After lamp 2 of three the step wraps round to lamp 0, the one skipped at the start.
  f.engine.RunFrames(26);
  EXPECT_EQ(f.Lit(), 0);
}

TEST(PoliceLights, SwitchingOffMidStepKeepsTheCountForNextTime) {
  Lights f;
  f.Build(3);
  f.lights->SwitchLightState();
  f.engine.RunFrames(26 + 10);  // light 1 on, 10 frames into the next step
  f.lights->SwitchLightState();
  EXPECT_EQ(f.Lit(), -1);
  EXPECT_FALSE(f.lights->lights_active);
  // A hundred frames would finish several steps if counting went on while off. The 15 + 1 frames
  // below show that the count stayed at 10, and lamp 2 shows that the position was kept too.
  f.engine.RunFrames(100);
  EXPECT_EQ(f.Lit(), -1);
  f.lights->SwitchLightState();
  f.engine.RunFrames(15);
  EXPECT_EQ(f.Lit(), -1);
  f.engine.RunFrames(1);  // the remaining 16 frames of the interrupted step
  EXPECT_EQ(f.Lit(), 2);
}

TEST(PoliceLights, ASingleLightStaysOnAndNoLightsNeverFail) {
  Lights one;
  one.Build(1);
  one.lights->SwitchLightState();
  // With one lamp every step wraps back to index 0, so it is still lit after three steps.
  one.engine.RunFrames(26 * 3);
  EXPECT_EQ(one.Lit(), 0);
  Lights none;
  none.Build(0);
  none.lights->SwitchLightState();
  // Long enough for three full steps of 26 frames, so stepping through an empty list is exercised
  // as well as both switches.
  none.engine.RunFrames(100);
  none.lights->SwitchLightState();
  SUCCEED();
}
