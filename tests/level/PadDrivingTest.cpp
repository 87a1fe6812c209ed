// Driving with a game controller: X is the handbrake, Start pauses, and a pad that can rumble
// shakes once on a crash and on hard hits as hard as they are.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LevelFixture.h"
#include "level/GameUI.h"
#include "level/HitRumble.h"
#include "platform/physics/Collision.h"
#include "platform/vehicle/DriverControls.h"

using namespace hw;
using namespace hw::test;

namespace {

// A pad as the engine reads one: buttons set by the test, rumble requests kept.
struct RecordingPads : PadSource {
  PadState state;
  struct Request {
    float strength, seconds;
  };
  std::vector<Request> rumbles;
  void Read(PadState& into) override {
    into = state;
    state.pressed.reset();
    state.released.reset();
  }
  void Rumble(float strength, float seconds) override { rumbles.push_back({strength, seconds}); }
  void Press(PadButton b) {
    state.buttons.set(static_cast<size_t>(b));
    state.pressed.set(static_cast<size_t>(b));
  }
};

struct PadLevel : LevelFixture {
  RecordingPads pads;
  PadLevel() {
    pads.state.connected = true;
    pads.state.hasRumble = true;
    engine.input().SetPadSource(&pads);
  }
};

Collision Hit(float speed) {
  Collision c;
  c.relativeVelocity = Vec3(0, 0, -speed);
  c.contacts.push_back({Vec3(0.f), Vec3(0, 0, 1), 0.f});
  return c;
}

}  // namespace

TEST(PadDriving, XIsTheHandbrake) {
  PadLevel f;
  f.engine.RunFrames(1);
  EXPECT_FALSE(ReadDriver(f.engine.input(), {}, SteeringScheme::Buttons, 1.f).handbrake);
  f.pads.Press(PadButton::X);
  f.engine.RunFrames(1);
  EXPECT_TRUE(ReadDriver(f.engine.input(), {}, SteeringScheme::Buttons, 1.f).handbrake);
}

TEST(PadDriving, StartOrBPausesAndOtherButtonsDoNot) {
  struct Case {
    PadButton button;
    bool pauses;
  } cases[] = {{PadButton::Start, true}, {PadButton::B, true}, {PadButton::A, false}, {PadButton::Y, false}};
  for (const Case& c : cases) {
    PadLevel f;
    GameObject* hud = f.Holder("Hud");
    auto* ui = hud->AddComponent<GameUI>();
    ui->pause_dialog = f.Child(hud, "Pause", false);
    hud->SetActive(true);
    f.engine.RunFrames(1);
    f.pads.Press(c.button);
    f.engine.RunFrames(1);
    EXPECT_EQ(ui->pause_dialog->activeSelf(), c.pauses) << static_cast<int>(c.button);
  }
}

TEST(PadDriving, ACrashRumblesOnceForHalfASecondHoweverOftenItIsSeen) {
  PadLevel f;
  GameObject* hud = f.Holder("Hud");
  auto* ui = hud->AddComponent<GameUI>();
  hud->SetActive(true);
  f.engine.RunFrames(1);
  for (int frame = 0; frame < 3; ++frame) {  // a truck on its side is reported every frame
    ui->CrashDialogShow();
    f.engine.RunFrames(1);
  }
  ASSERT_EQ(f.pads.rumbles.size(), 1u);
  EXPECT_FLOAT_EQ(f.pads.rumbles[0].strength, 1.f);
  EXPECT_FLOAT_EQ(f.pads.rumbles[0].seconds, 0.5f);
}

TEST(PadDriving, HardHitsRumbleHarderTheFasterTheyAre) {
  HitRumble r;
  struct Case {
    float speed, strength;
  } cases[] = {{5.f, 0.f},   {6.f, 0.f},  {6.001f, 0.25f}, {13.f, 0.625f},
               {20.f, 1.f},  {35.f, 1.f}, {NAN, 0.f}};
  for (const Case& c : cases) EXPECT_NEAR(r.StrengthFor(c.speed), c.strength, 1e-3f) << c.speed;

  // Two hits in one frame: one rumble, as strong as the harder.
  PadLevel f;
  auto* truck = f.Holder("Truck")->AddComponent<HitRumble>();
  truck->gameObject()->SetActive(true);
  f.engine.RunFrames(1);
  truck->OnCollisionEnter(Hit(8.f));
  truck->OnCollisionEnter(Hit(20.f));
  truck->OnCollisionEnter(Hit(3.f));
  f.engine.RunFrames(2);
  ASSERT_EQ(f.pads.rumbles.size(), 1u);
  EXPECT_FLOAT_EQ(f.pads.rumbles[0].strength, 1.f);
  EXPECT_FLOAT_EQ(f.pads.rumbles[0].seconds, 0.25f);

  // A pad without motors is not asked.
  f.pads.state.hasRumble = false;
  f.engine.RunFrames(1);
  truck->OnCollisionEnter(Hit(20.f));
  f.engine.RunFrames(1);
  EXPECT_EQ(f.pads.rumbles.size(), 1u);
}
