// The level's sounds: the engine note follows the revs, the tyres squeal while they burn, coins
// paid ring a chime, hits thud as hard as they are, and the pause dialog holds them all while its
// own clicks are still heard.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "LevelFixture.h"
#include "level/DriftBonus.h"
#include "level/EngineSound.h"
#include "level/GameUI.h"
#include "level/PoliceLights.h"
#include "level/TyreScreech.h"
#include "level/collisionSound.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/vehicle/TruckFixture.h"
#include "profile/CoinsController.h"

using namespace hw;
using namespace hw::test;

namespace {

// A level fixture with the null audio backend, which keeps every source's state.
struct Sounds : LevelFixture {
  // Passing no backend selects the null one. Tests that read a voice's volume cast `backend()` to
  // `NullAudioBackend` and depend on this choice.
  std::unique_ptr<AudioSystem> audio = std::make_unique<AudioSystem>(engine, nullptr);


  // Adds a source while its object is switched off, so that the clip, loop and play-on-awake
  // settings are in place before it can wake. The object's earlier state is then restored: one
  // still being put together stays off, and an active one wakes the finished source.
  AudioSource* Source(GameObject* on, const char* clip, bool loop, bool playOnAwake = false) {
    bool was = on->activeSelf();
    on->SetActive(false);
    auto* s = on->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    s->playOnAwake = playOnAwake;
    on->SetActive(was);
    return s;
  }
};

// A truck on flat ground with its engine note and tyre squeal, as the level scene wires them.
struct TruckSounds : Sounds {
  // Members are built in the order they are declared, so the physics world is there before the
  // truck is built.
  PhysicsWorld physics{engine};
  Truck truck = BuildTruck(engine);
  AudioSource* note = nullptr;
  AudioSource* squeal = nullptr;
  EngineSound* engineSound = nullptr;
  TyreScreech* screech = nullptr;
  InjectedInput& in = *engine.injectedInput();

  // The note loops from the moment it wakes, while the squeal stays silent until `TyreScreech`
  // starts it. Both components read the same controller, so a test only has to set the input and
  // run frames.
  TruckSounds() {
    note = Source(Child(truck.root, "EngineNote"), "synth:engine", true, /*playOnAwake=*/true);
    squeal = Source(Child(truck.root, "TyreSqueal"), "synth:screech", true);
    engineSound = truck.root->AddComponent<EngineSound>();
    engineSound->CarController = truck.controller;
    engineSound->source = note;
    screech = truck.root->AddComponent<TyreScreech>();
    screech->CarController = truck.controller;
    screech->source = squeal;
    engine.RunFor(1.0);  // settle on the springs
  }
};

}  // namespace

TEST(EngineSound, PitchRisesWithTheRevsAndStaysInItsRange) {
  Sounds f;
  auto* s = f.engine.CreateObject("Truck")->AddComponent<EngineSound>();
  // Expected values are worked out from the component's own settings, so retuning the pitches does
  // not break the test as long as idle stays below top.
  const float idle = s->idlePitch, top = s->topPitch;
  ASSERT_LT(idle, top);
  // Between 0 and 1 the pitch is a straight line: revs of 0.25 give a quarter of the way from idle
  // to top. Outside values are held at the ends, so 7 gives top. NaN and infinity are not readings
  // at all and fall back to idle, which is why infinity does not give top.
  struct Case {
    float revs, pitch;
  } cases[] = {{-0.5f, idle}, {0.f, idle}, {0.25f, idle + 0.25f * (top - idle)}, {0.5f, (idle + top) / 2}, {1.f, top},
               {7.f, top}, {std::numeric_limits<float>::quiet_NaN(), idle}, {std::numeric_limits<float>::infinity(), idle}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(s->TargetPitch(c.revs), c.pitch) << c.revs;
  // Neighbouring points 0.05 apart must differ, which a pitch moving in coarse steps or with a
  // flat stretch would fail.
  for (float r = 0.f; r < 1.f; r += 0.05f) EXPECT_LT(s->TargetPitch(r), s->TargetPitch(r + 0.05f)) << r;
  EXPECT_FLOAT_EQ(s->TargetVolume(0.f), s->idleVolume);
  EXPECT_FLOAT_EQ(s->TargetVolume(1.f), s->throttleVolume);
  EXPECT_FLOAT_EQ(s->TargetVolume(3.f), s->throttleVolume);
  EXPECT_LT(s->idleVolume, s->throttleVolume) << "the throttle adds a little volume";
}

TEST(EngineSound, TheNoteGlidesTowardTheRevsInsteadOfJumping) {
  Sounds f;
  GameObject* o = f.engine.CreateObject("Truck");
  AudioSource* note = f.Source(o, "synth:engine", true, true);
  auto* s = o->AddComponent<EngineSound>();
  s->source = note;
  // No time passes in this call, so a glide would not move the pitch at all. It arrives at idle
  // only because the first reading is not smoothed.
  s->Follow(0.f, 0.f, 0.f);  // the first reading is taken as it is
  EXPECT_FLOAT_EQ(note->pitch, s->idlePitch);
  s->Follow(1.f, 1.f, 0.016f);
  EXPECT_GT(note->pitch, s->idlePitch);
  EXPECT_LT(note->pitch, s->topPitch) << "one frame covers part of the way";
  // With the step above this makes 31 steps of 0.016 s, so the glide has about half a second to
  // come within a thousandth of its target.
  for (int i = 0; i < 30; ++i) s->Follow(1.f, 1.f, 0.016f);
  EXPECT_NEAR(note->pitch, s->topPitch, 1e-3f);
  EXPECT_NEAR(note->volume, s->throttleVolume, 1e-3f);
}

TEST(EngineSound, OnARealTruckThePitchClimbsThroughFirstGearAndDropsAtTheShift) {
  TruckSounds f;
  EngineSound& s = *f.engineSound;
  ASSERT_TRUE(f.note->isPlaying());
  EXPECT_NEAR(f.note->pitch, s.idlePitch, 0.05f) << "idling";
  float idleVolume = f.note->volume;
  f.in.SetAxis("Vertical", 1.f);
  // `lowest` starts far above and `highest` below a usable pitch, so the first sample replaces
  // both.
  float firstGearTop = 0.f, lowest = 10.f, highest = 0.f;
  // Runs until the controller begins its first shift, which makes `firstGearTop` the peak of first
  // gear alone.
  while (!f.truck.controller->shifting()) {
    f.engine.RunFrames(1);
    firstGearTop = std::max(firstGearTop, f.note->pitch);
  }
  // The note must cover at least 70% of its range before the shift. An exact figure would tie the
  // test to the truck's tuning.
  EXPECT_GT(firstGearTop, s.idlePitch + 0.7f * (s.topPitch - s.idlePitch));
  EXPECT_GT(f.note->volume, idleVolume);
  f.engine.RunFor(1.0);
  // A second lets the shift finish and the glide catch up, so the drop measured is that of the
  // lower revs in the new gear.
  EXPECT_LT(f.note->pitch, firstGearTop - 0.2f) << "second gear";
  // Another 900 frames at full throttle take in whatever shifts follow, to show that the pitch
  // stays within its range throughout. The small tolerance below covers float rounding.
  for (int i = 0; i < 60 * 15; ++i) {
    f.engine.RunFrames(1);
    lowest = std::min(lowest, f.note->pitch);
    highest = std::max(highest, f.note->pitch);
  }
  EXPECT_GE(lowest, s.idlePitch - 1e-4f);
  EXPECT_LE(highest, s.topPitch + 1e-4f);
  EXPECT_TRUE(f.note->isPlaying());
}

TEST(TyreScreech, PlaysWhileTheFlagIsOnAndStopsShortlyAfterItGoesOff) {
  // One call to `Follow`: the burn flag, the time that passes in it, and whether the squeal should
  // be heard afterwards.
  struct Step {
    bool burn;
    float seconds;
    bool playing;
  };
  // Together the cases place the release between 0.09 and 0.11 s. After 0.05 s off the squeal
  // still plays, and 0.06 s more stops it. In the flicker case 0.02 s off, a burn and 0.09 s off
  // keep it playing, so the burn must restart the count: added up, the two gaps would make the
  // same 0.11 s.
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"never burning", {{false, 0.02f, false}, {false, 1.f, false}}},
      {"on, then off past the release", {{true, 0.02f, true}, {false, 0.05f, true}, {false, 0.06f, false}}},
      {"a one-frame flicker does not chop it", {{true, 0.02f, true}, {false, 0.02f, true}, {true, 0.02f, true}, {false, 0.09f, true}}},
      {"on again after stopping", {{true, 0.02f, true}, {false, 0.2f, false}, {true, 0.02f, true}}},
  };
  for (const Case& c : cases) {
    Sounds f;
    GameObject* o = f.engine.CreateObject("Truck");
    auto* s = o->AddComponent<TyreScreech>();
    s->source = f.Source(o, "synth:screech", true);
    int i = 0;
    for (const Step& step : c.steps) {
      s->Follow(step.burn, step.seconds);
      EXPECT_EQ(s->source->isPlaying(), step.playing) << c.name << ", step " << i;
      // The component's own flag has to agree with the source, so neither can change without the
      // other.
      EXPECT_EQ(s->screeching(), step.playing) << c.name << ", step " << i;
      ++i;
    }
  }
}

TEST(TyreScreech, FollowsTheRealControllersFlagThroughABurnout) {
  TruckSounds f;
  EXPECT_FALSE(f.squeal->isPlaying());
  // The raised torque, with throttle and Space held together, brings on the burnout. The assertion
  // on `tireBurn()` makes sure of it before the sound is judged.
  f.truck.controller->engineTorque = 6000.f;
  f.in.SetAxis("Vertical", 1.f);
  f.in.SetKey(Key::Space, true);
  f.engine.RunFor(1.0);
  ASSERT_TRUE(f.truck.controller->tireBurn());
  EXPECT_TRUE(f.squeal->isPlaying());
  f.in.SetAxis("Vertical", 0.f);
  f.in.SetKey(Key::Space, false);
  // A second is far longer than the release time, so the squeal has no reason left to play once
  // the flag is off.
  f.engine.RunFor(1.0);
  ASSERT_FALSE(f.truck.controller->tireBurn());
  EXPECT_FALSE(f.squeal->isPlaying());
  // Switched off (the truck not chosen, or the level left) mid-burn: no squeal is left behind.
  f.in.SetAxis("Vertical", 1.f);
  f.in.SetKey(Key::Space, true);
  f.engine.RunFor(1.0);
  ASSERT_TRUE(f.squeal->isPlaying());
  // The inputs are still held, so the burn itself gives no reason to stop. Once disabled, the
  // component gets no later update in which to silence the source, and must do so as it is
  // switched off.
  f.screech->SetEnabled(false);
  f.engine.RunFrames(1);
  EXPECT_FALSE(f.squeal->isPlaying());
}

namespace {

// The HUD with its chime, a click source on its canvas, and pause and resume buttons.
struct HudSounds : Sounds {
  // The initialisers run from top to bottom and build on each other: the root comes first, and the
  // dialog before the two buttons placed in it. The root is switched on only at the end of the
  // constructor, so the HUD wakes with its references already set.
  GameObject* root = Holder("HUD");
  GameUI* hud = root->AddComponent<GameUI>();
  CoinsController* coins = root->AddComponent<CoinsController>();
  Canvas* canvas = root->AddComponent<Canvas>();
  AudioSource* chime = Source(Child(root, "CoinChime"), "synth:chime", false);
  AudioSource* click = Source(Child(root, "UiClick"), "synth:click", false);
  GameObject* pauseDialog = Child(root, "PauseDialog");
  Button* pauseButton = Child(root, "PauseButton")->AddComponent<Button>();
  Button* resumeButton = Child(pauseDialog, "Resume")->AddComponent<Button>();
  Button* lightsButton = Child(pauseDialog, "Lights")->AddComponent<Button>();

  HudSounds() {
    hud->CoinsController = coins;
    hud->bonus_sound = chime;
    hud->pause_dialog = pauseDialog;
    // Exempts the click from the listener's pause. Without this the pause button's own click would
    // be held along with the level's sounds.
    click->ignoreListenerPause = true;
    // One listener on the canvas serves the buttons beneath it, so none of them needs its own
    // sound wiring. These listeners keep `this`, so the fixture must stay where it was built.
    canvas->onButtonClick.AddListener([this](const Arg&) { click->Play(); });
    pauseButton->onClick.AddListener([this](const Arg&) { hud->PauseClick(); });
    resumeButton->onClick.AddListener([this](const Arg&) { hud->ResumeClick(); });
    lightsButton->onClick.AddListener([this](const Arg&) { hud->LightsClick(); });
    root->SetActive(true);
    engine.RunFrames(1);
  }
};

}  // namespace

TEST(CoinChime, RingsForEveryBonusPaidAndNeverOtherwise) {
  // The actions capture nothing, so they convert to plain function pointers and get the fixture as
  // an argument. The table covers both ways to a chime: coins paid by a drift, and a HUD call that
  // comes with a bonus text.
  struct Case {
    const char* name;
    void (*act)(HudSounds&);
    bool rings;
  } cases[] = {
      {"a tyre burn that pays",
       [](HudSounds& f) {
         auto* b = f.engine.CreateObject("Drift")->AddComponent<DriftBonus>();
         b->CoinsController = f.coins;
         b->bonus_points = 15;
         b->speed_threshold = 40;
         // Burning at 60 is over the threshold of 40, so the 15 points are paid and the chime
         // follows from the payment.
         b->Check(true, 60.f);
       },
       true},
      {"a tyre burn too slow to pay",
       [](HudSounds& f) {
         auto* b = f.engine.CreateObject("Drift")->AddComponent<DriftBonus>();
         b->CoinsController = f.coins;
         b->speed_threshold = 40;
         // The tyres burn here too, but 20 is under the threshold of 40: without a payment there
         // is no chime.
         b->Check(true, 20.f);
       },
       false},
      {"a close encounter reported", [](HudSounds& f) { f.hud->UpdateCoinsDisplay(0, "+10 Close Encounter"); }, true},
      {"the coin counter refreshed", [](HudSounds& f) { f.hud->UpdateCoinsDisplay(); }, false},
      {"a finish that pays its bonus", [](HudSounds& f) { f.hud->FinishDialogShow("Bonus: 100"); }, true},
      {"a finish already paid before", [](HudSounds& f) { f.hud->FinishDialogShow(""); }, false},
      {"the last level's finish with its bonus", [](HudSounds& f) { f.hud->FinishGameDialogShow("Bonus: 600"); }, true},
      {"the last level's finish without", [](HudSounds& f) { f.hud->FinishGameDialogShow(""); }, false},
      {"a crash", [](HudSounds& f) { f.hud->CrashDialogShow(); }, false},
  };
  for (const Case& c : cases) {
    // A new HUD for each case, so a chime still sounding from the one before cannot pass for this
    // one's.
    HudSounds f;
    c.act(f);
    EXPECT_EQ(f.chime->isPlaying(), c.rings) << c.name;
    // The click belongs to button presses, and no case presses one.
    EXPECT_FALSE(f.click->isPlaying()) << c.name;
  }
}

TEST(UiClick, EveryButtonPressClicksAndTheClickIsShort) {
  HudSounds f;
  // Goes in by the pointer, as a touch does, while the later presses call `Click()` directly. Both
  // ways must sound.
  f.pauseButton->OnUiPointerDown({});
  EXPECT_TRUE(f.click->isPlaying());
  f.engine.RunFor(0.1);
  EXPECT_FALSE(f.click->isPlaying());
  f.lightsButton->Click();
  EXPECT_TRUE(f.click->isPlaying());
  f.engine.RunFor(0.1);
  // The last click has ended by now, so silence after this press shows that a disabled button
  // makes no sound.
  f.lightsButton->interactable = false;
  f.lightsButton->Click();
  EXPECT_FALSE(f.click->isPlaying());
}

TEST(PauseDialog, HoldsEveryLevelSoundButItsOwnClicksAndResumesThemAfter) {
  HudSounds f;
  PhysicsWorld physics(f.engine);
  Truck truck = BuildTruck(f.engine, {0, 1.2f, 0});
  AudioSource* note = f.Source(f.Child(truck.root, "EngineNote"), "synth:engine", true, true);
  AudioSource* squeal = f.Source(f.Child(truck.root, "TyreSqueal"), "synth:screech", true);
  auto* engineSound = truck.root->AddComponent<EngineSound>();
  engineSound->CarController = truck.controller;
  engineSound->source = note;
  auto* screech = truck.root->AddComponent<TyreScreech>();
  screech->source = squeal;  // no controller: the test drives its flag
  GameObject* police = f.Holder("Police");
  AudioSource* siren = f.Source(police, "synth:siren", true);
  police->AddComponent<PoliceLights>();
  // The police object is switched on only after its siren and lights are both attached.
  police->SetActive(true);
  f.engine.RunFrames(1);
  // Starts the siren, the last of the level's sounds along with the squeal and chime started
  // below. The engine note is already playing by itself.
  f.hud->LightsClick();
  screech->Follow(true, 0.02f);
  f.hud->UpdateCoinsDisplay(0, "+10 Close Encounter");
  std::vector<AudioSource*> level = {note, squeal, siren, f.chime};
  // The checks after the pause mean something only if all four sounds were running before it.
  for (AudioSource* s : level) ASSERT_TRUE(s->isPlaying()) << s->clip;

  f.pauseButton->Click();
  ASSERT_TRUE(AudioListener::pause(f.engine));
  for (AudioSource* s : level) {
    // A held source reports both paused and playing. That pair tells a pause, which keeps the
    // sound's place, from a stop, which would lose it.
    EXPECT_TRUE(s->isPaused()) << s->clip;
    EXPECT_TRUE(s->isPlaying()) << s->clip << ": held, not stopped";
  }
  EXPECT_TRUE(f.click->isPlaying());
  EXPECT_FALSE(f.click->isPaused()) << "the pause button's own click is heard";

  // Long enough under the pause for the chime to have ended had it played on.
  f.engine.RunFor(2.0);
  for (AudioSource* s : level) EXPECT_TRUE(s->isPaused()) << s->clip;
  EXPECT_FALSE(f.click->isPlaying());
  // A click inside the pause dialog, and a sound started under the pause, which begins held.
  f.lightsButton->Click();  // the siren goes off
  EXPECT_TRUE(f.click->isPlaying());
  EXPECT_FALSE(f.click->isPaused());
  // Called on the HUD rather than through the button, so no further click is involved. The siren
  // starts while the listener is paused and must begin held, not sound through the dialog.
  f.hud->LightsClick();  // and on again, under the pause
  EXPECT_TRUE(siren->isPaused());

  f.resumeButton->Click();
  EXPECT_FALSE(AudioListener::pause(f.engine));
  // The siren in this list was started anew under the pause, so the check covers both sounds that
  // were held and one that began held.
  for (AudioSource* s : level) {
    EXPECT_TRUE(s->isPlaying()) << s->clip;
    EXPECT_FALSE(s->isPaused()) << s->clip;
  }
  EXPECT_TRUE(f.click->isPlaying()) << "the resume click";
  f.engine.RunFor(1.0);
  EXPECT_FALSE(f.chime->isPlaying()) << "the chime finished once resumed";
  // The chime plays once and ends, but the looping engine note carries on.
  EXPECT_TRUE(note->isPlaying());
}

TEST(CollisionSound, TheThudIsAsLoudAsTheHit) {
  Sounds f;
  auto* thud = f.Holder("Truck")->AddComponent<collisionSound>();
  // The table below is worked out from these two defaults, so a change to either stops the test
  // here with a clear reason.
  ASSERT_FLOAT_EQ(thud->quietSpeed, 1.f);
  ASSERT_FLOAT_EQ(thud->fullSpeed, 8.f);
  // Volume rises in a straight line from 1 to 8 m/s, as (speed - 1) / 7: 1.7 gives 0.1 and 4.5
  // gives 0.5. Slower or negative speeds are silent and faster ones stay at 1. Infinity counts as
  // a very hard hit, while NaN is silent.
  struct Case {
    float speed, volume;
  } cases[] = {{0.f, 0.f},   {0.99f, 0.f}, {1.f, 0.f},  {1.7f, 0.1f}, {4.5f, 0.5f},
               {8.f, 1.f},   {30.f, 1.f},  {-3.f, 0.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f},
               {std::numeric_limits<float>::infinity(), 1.f}};
  for (const Case& c : cases) EXPECT_NEAR(thud->VolumeFor(c.speed), c.volume, 1e-5f) << c.speed;

  // The impact is the closing speed along the contact's normal: a scrape along a wall is soft.
  Collision scrape;
  // The motion runs along z and the contact's normal along x, so no part of the 20 m/s goes into
  // the wall.
  scrape.relativeVelocity = {0, 0, 20};
  scrape.contacts.push_back({{0, 0, 0}, {1, 0, 0}, 0});
  EXPECT_FLOAT_EQ(collisionSound::ImpactSpeed(scrape), 0.f);
  // Only the 6 m/s along the normal counts. The 20 m/s of sliding adds nothing.
  scrape.relativeVelocity = {-6, 0, 20};
  EXPECT_FLOAT_EQ(collisionSound::ImpactSpeed(scrape), 6.f);
  // With no contact there is no normal to measure along, so the whole speed is used: the root of
  // 36 + 400, about 20.9.
  scrape.contacts.clear();
  EXPECT_NEAR(collisionSound::ImpactSpeed(scrape), std::sqrt(436.f), 1e-4f);
}

TEST(CollisionSound, OneThudAFrameAtTheStrongestHit) {
  Sounds f;
  GameObject* truck = f.Holder("Truck");
  AudioSource* source = f.Source(f.Child(truck, "Thud"), "synth:thud", false);
  // A volume below 1 makes it visible that the hit scales the scene's setting rather than
  // replacing it.
  source->volume = 0.8f;
  auto* thud = truck->AddComponent<collisionSound>();
  thud->source = source;
  truck->SetActive(true);
  f.engine.RunFrames(1);
  auto& mixer = static_cast<NullAudioBackend&>(f.audio->backend());

  // A head-on hit: the velocity lies along the contact's normal, so the impact speed is exactly
  // `speed`.
  auto hit = [](float speed) {
    Collision c;
    c.relativeVelocity = {0, 0, -speed};
    c.contacts.push_back({{0, 0, 0}, {0, 0, 1}, 0});
    return c;
  };
  thud->OnCollisionEnter(hit(0.5f));
  f.engine.RunFrames(1);
  EXPECT_FALSE(source->isPlaying()) << "a touch is silent";

  // The strongest hit stands in the middle, so neither keeping the first nor keeping the last
  // would give the right volume.
  for (float speed : {2.f, 4.5f, 3.f}) thud->OnCollisionEnter(hit(speed));
  f.engine.RunFrames(1);
  ASSERT_TRUE(source->isPlaying());
  // The voice number marks one playing of the clip. The same number later means that nothing was
  // started again, and a new number means a new thud.
  const int first = source->voice();
  // The 4.5 m/s hit gives 0.5, taken from the source's 0.8: the voice plays at 0.4.
  EXPECT_NEAR(mixer.volumeOf(first), 0.8f * 0.5f, 1e-5f) << "at the strongest of the frame's hits";

  f.engine.RunFrames(1);
  EXPECT_EQ(source->voice(), first) << "no hit, no new thud";
  // At 20 m/s the hit's share is capped at 1, so the new voice plays at the source's own 0.8.
  thud->OnCollisionEnter(hit(20.f));
  f.engine.RunFrames(1);
  EXPECT_NE(source->voice(), first);
  EXPECT_NEAR(mixer.volumeOf(source->voice()), 0.8f, 1e-5f) << "full, never louder than the scene's volume";
}

TEST(CollisionSound, ATruckDrivenIntoAWallThuds) {
  Sounds f;
  PhysicsWorld physics(f.engine);
  Truck truck = BuildTruck(f.engine, {0, 1.2f, 0});
  AudioSource* source = f.Source(f.Child(truck.root, "Thud"), "synth:thud", false);
  auto* thud = truck.root->AddComponent<collisionSound>();
  thud->source = source;
  GameObject* wall = f.engine.CreateObject("Wall");
  // The wall is 1 deep and centred at z = 8, so its near face stands at 7.5, ahead of a truck that
  // starts at z = 0.
  wall->transform().SetPosition({0, 1.5f, 8});
  auto* box = wall->AddComponent<BoxCollider>();
  box->size = {10, 3, 1};
  // The collider was added before its size was set, so its shape has to be rebuilt to match.
  box->RefreshShape();
  f.engine.RunFor(1.0);  // settled on the springs, and silent
  ASSERT_FALSE(source->isPlaying());

  truck.body->SetVelocity({0, 0, 6});
  // Stops at the first thud, so the volume is read from the impact itself. The limit of 120 frames
  // ends the wait if the truck never makes a sound.
  for (int frame = 0; frame < 120 && !source->isPlaying(); ++frame) f.engine.RunFrames(1);
  ASSERT_TRUE(source->isPlaying()) << "no thud at the wall";
  const float volume = static_cast<NullAudioBackend&>(f.audio->backend()).volumeOf(source->voice());
  // A clean hit at 6 m/s would give (6 - 1) / 7, about 0.71 of the source's volume. The truck
  // loses or gains a little speed on its way, so the test asks for a range instead of that figure.
  EXPECT_GT(volume, 0.4f);
  EXPECT_LT(volume, 1.f) << "a hit at about 6 m/s is under full volume";
}
