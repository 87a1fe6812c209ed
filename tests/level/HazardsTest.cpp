// Hazards and crash triggers: roll-over, water, lost cargo, the splash, breakables, impacts, timed removal,
// the shared break sound and the push on tap.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LevelFixture.h"
#include "level/BreakSound.h"
#include "level/CargoCrash.h"
#include "level/CrashDetector.h"
#include "level/Explode.h"
#include "level/Force.h"
#include "level/GameUI.h"
#include "level/Hit.h"
#include "level/IgnoreWater.h"
#include "level/WaterSplash.h"
#include "level/destroyAfter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/TypeRegistry.h"
#include "platform/fracture/Fracture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/FollowCamera.h"

using namespace hw;
using namespace hw::test;

namespace {

// Counts what is played, per clip name.
class CountingAudio final : public AudioBackend {
 public:
  // One entry per Play() call in call order, so both the number of sounds and the clip used can be
  // checked.
  std::vector<std::string> played;
  int Play(const AudioClip& clip, bool, float, float) override {
    played.push_back(clip.name);
    // Each sound gets an id of its own, starting from 1.
    return next_++;
  }
  void Stop(int) override {}
  void SetPaused(int, bool) override {}
  void SetVolume(int, float) override {}
  // No sound is ever reported as running, so a second Play() cannot be held back by an earlier
  // one.
  bool IsPlaying(int) const override { return false; }
  std::string description() const override { return "counting"; }

 private:
  int next_ = 1;
};

// Records, when the crash dialog opens, whether the chase camera still had a target.
struct DialogProbe : Component {
  FollowCamera* camera = nullptr;
  std::vector<bool> targetWhenShown;
  // One entry for each time the dialog object is switched on. It is added while the dialog is
  // hidden, so adding it records nothing.
  void OnEnable() override { targetWhenShown.push_back(camera && camera->target); }
};

// Physics, counted audio and a HUD with only a crash dialog. Tests place bodies with Place(), look
// at Crashed() and, to go on after a crash, call Recover(), which closes the dialog through the
// HUD.
struct Hazards : LevelFixture {
  PhysicsWorld physics{engine};
  CountingAudio* audio = nullptr;
  std::unique_ptr<AudioSystem> audioSystem;
  GameUI* hud = nullptr;
  GameObject* crash = nullptr;

  Hazards() {
    auto backend = std::make_unique<CountingAudio>();
    // The raw pointer is taken before ownership moves to the audio system; it stays valid as long
    // as audioSystem lives.
    audio = backend.get();
    audioSystem = std::make_unique<AudioSystem>(engine, std::move(backend));
    GameObject* root = Holder("Hud");
    hud = root->AddComponent<GameUI>();
    crash = Child(root, "Crash");
    hud->crash_dialog = crash;
    root->SetActive(true);
    engine.RunFrames(1);
  }
  bool Crashed() const { return crash->activeSelf(); }
  void Recover() { hud->ResumeClick(); }

  static BoxCollider* Box(GameObject* o, Vec3 size, bool trigger = false) {
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    // Size and trigger flag are set after the component is added, so the shape must be refreshed
    // to match them.
    box->RefreshShape();
    return box;
  }
  // A body without gravity that the test places by hand, with collider children tagged as asked.
  GameObject* Vehicle(const char* name, const char* tag, std::vector<Vec3> colliderOffsets) {
    GameObject* v = engine.CreateObject(name);
    v->tag = tag;
    // High above the places the tests use, so a new vehicle touches no trigger before Place()
    // moves it.
    v->transform().SetPosition({0, 50, 0});
    v->AddComponent<Rigidbody>()->useGravity = false;
    for (size_t i = 0; i < colliderOffsets.size(); ++i) {
      GameObject* c = engine.CreateObject("Collider" + std::to_string(i), v);
      // The colliders carry the tag as well as the body, so a vehicle is recognised whether a
      // script looks at the collider or at its body.
      c->tag = tag;
      c->transform().SetLocalPosition(colliderOffsets[i]);
      Box(c, {1, 1, 1});
    }
    return v;
  }
  void Place(GameObject* o, Vec3 at) {
    o->transform().SetPosition(at);
    physics.SyncTransforms();
    // Two frames are 0.033 s, longer than one physics step of 0.02 s; a single frame of 0.017 s
    // could pass without a step.
    engine.RunFrames(2);  // at least one physics step, whose events arrive after it
  }
  AudioSource* Source(GameObject* o, const char* clip) {
    auto* s = o->AddComponent<AudioSource>();
    // Switched off so that each counted sound comes from a script's Play() and not from the source
    // starting by itself.
    s->playOnAwake = false;
    s->SetClip(AudioClip::Synthesize(clip));
    return s;
  }
};

}  // namespace

TEST(CrashDetector, RollsInsideEitherBandCrashBoundsExcluded) {
  // The two bands are 70 to 180 and 240 to 300 degrees, without their ends: 70 is not a crash,
  // 70.01 is. The gap between them, with 200 in it, does not count as rolled over.
  struct Case {
    float roll;
    bool crash;
  } cases[] = {{90, true},  {60, false},    {180, false},   {200, false},   {310, false},
               {250, true}, {70, false},    {240, false},   {300, false},   {70.01f, true},
               {179.99f, true}, {240.01f, true}, {299.99f, true}, {0, false}, {359, false}};
  for (auto [roll, crash] : cases) EXPECT_EQ(CrashDetector::IsRolledOver(roll), crash) << roll;
}

TEST(CrashDetector, ReadsTheRollOfTheWorldRotationEveryFrame) {
  // Away from the bounds (a world rotation read back through a quaternion is not exact to the
  // last bit), with a heading and a turned parent in the way.
  struct Case {
    float roll;
    bool crash;
  } cases[] = {{90, true}, {60, false}, {200, false}, {310, false}, {250, true}, {160, true}, {20, false}};
  for (auto [roll, crash] : cases) {
    Hazards f;
    GameObject* parent = f.engine.CreateObject("Road");
    parent->transform().SetEulerAngles({0, 40, 0});
    GameObject* truck = f.engine.CreateObject("Truck", parent);
    // The parent's heading of 40 and the truck's own 35 add up to 75 about the vertical axis and
    // leave the roll as given, so the detector must pick out the roll from a combined rotation.
    truck->transform().SetLocalEulerAngles({0, 35, roll});
    auto* detector = truck->AddComponent<CrashDetector>();
    detector->GameUI = f.hud;
    f.engine.RunFrames(1);
    EXPECT_EQ(f.Crashed(), crash) << roll << " read back as " << truck->transform().eulerAngles().z;
    if (crash) {
      EXPECT_FLOAT_EQ(f.engine.time().timeScale(), GameUI::kCrashTimeScale);
      // Closing the dialog does not turn the truck upright, so the next frame must open it again.
      f.Recover();  // the dialog comes back every frame the roll stays in the band
      f.engine.RunFrames(1);
      EXPECT_TRUE(f.Crashed()) << roll;
    }
  }
}

TEST(CrashDetector, WaterClearsTheChaseCameraBeforeTheCrashDialog) {
  Hazards f;
  GameObject* truck = f.Vehicle("Truck", "Player", {{0, 0, 0}});
  auto* cam = f.engine.CreateObject("Camera")->AddComponent<FollowCamera>();
  cam->SetTarget(&truck->transform());
  // The probe sits on the dialog itself, so it sees the camera at the very moment the dialog
  // opens. Checking the camera afterwards could not tell which of the two came first.
  auto* probe = f.crash->AddComponent<DialogProbe>();
  probe->camera = cam;
  auto* detector = truck->AddComponent<CrashDetector>();
  detector->GameUI = f.hud;
  detector->camera = cam;

  GameObject* pond = f.engine.CreateObject("Pond");
  pond->transform().SetPosition({0, 0, 20});
  Hazards::Box(pond, {10, 2, 10}, true);
  GameObject* marker = f.engine.CreateObject("Checkpoint");  // any other trigger: nothing happens
  marker->transform().SetPosition({0, 0, -20});
  Hazards::Box(marker, {10, 2, 10}, true);

  f.Place(truck, {0, 0, -20});
  EXPECT_FALSE(f.Crashed());
  EXPECT_TRUE(cam->target);
  // Tagged only now; the pond differs from the other trigger, which did nothing, by this tag and
  // its place.
  pond->tag = "water";
  f.Place(truck, {0, 0, 20});
  EXPECT_TRUE(f.Crashed());
  EXPECT_FALSE(cam->target);
  // A dialog opened before the target was cleared would have recorded true here. The single entry
  // also shows that it opened once.
  EXPECT_EQ(probe->targetWhenShown, std::vector<bool>{false});
  EXPECT_FLOAT_EQ(f.engine.time().timeScale(), GameUI::kCrashTimeScale);
}

TEST(CargoCrash, OnlyCargoLeavingTheZoneEndsTheRun) {
  Hazards f;
  GameObject* zone = f.engine.CreateObject("CargoZone");
  Hazards::Box(zone, {3, 3, 6}, true);
  // It is given no HUD reference, unlike CrashDetector, and still has to open the running HUD's
  // dialog.
  zone->AddComponent<CargoCrash>();
  GameObject* crate = f.Vehicle("Crate", "cargo", {{0, 0, 0}});
  GameObject* bird = f.Vehicle("Bird", "Untagged", {{0, 0, 0}});
  f.Place(crate, {0, 0, 0});
  f.Place(bird, {0, 0, 1.5f});
  EXPECT_FALSE(f.Crashed());
  f.Place(bird, {20, 0, 0});  // leaves: not cargo
  EXPECT_FALSE(f.Crashed());
  // The zone reaches to z = 3 and the crate, 1 long, covers 1.5 to 2.5, so it is still fully
  // inside.
  f.Place(crate, {0, 0, 2});  // moves inside the zone
  EXPECT_FALSE(f.Crashed());
  f.Place(crate, {0, 10, 0});  // falls out of the truck
  EXPECT_TRUE(f.Crashed());
}

TEST(WaterSplash, SplashBesideTheEnteringColliderAtWaterHeightSoundOncePerStay) {
  Hazards f;
  GameObject* water = f.engine.CreateObject("Lake");
  water->tag = "water";
  water->transform().SetPosition({0, 0.5f, 0});
  Hazards::Box(water, {40, 2, 40}, true);
  f.Source(water, "synth:noise:0.5");
  GameObject* splash = f.engine.CreateObject("Splash", water);
  auto* particles = splash->AddComponent<ParticleSystem>();
  particles->count = 10;
  // Long enough for the first burst to be alive when the second comes, so the particle counts add
  // up: 10, then 20.
  particles->lifetime = 100.f;
  auto* ws = water->AddComponent<WaterSplash>();
  ws->water_splash_particles = splash;

  // A truck whose two colliders (front and rear) are tagged "Player", heading into the lake at an angle.
  GameObject* truck = f.Vehicle("Truck", "Player", {{0, 0, 2}, {0, 0, -2}});
  truck->transform().SetRotation(math::Euler({0, 240, 0}));
  GameObject* front = truck->transform().GetChild(0)->gameObject();
  // The lake ends at x = 20. With a heading of 240 degrees the front collider's middle is at x =
  // 19.57 and the rear one's at 23.03, so only the front one overlaps the water.
  f.Place(truck, {21.3f, 0.5f, 0});  // the front collider alone reaches into the lake
  Vec3 at = front->transform().position();
  EXPECT_TRUE(ws->in_water());
  Vec3 p = splash->transform().position();
  // The offset of -1 in x and +3 in z is in world axes and does not turn with the truck: the
  // collider at (19.57, -1) puts the splash at (18.57, 2). Its height is that of the water.
  EXPECT_NEAR(p.x, at.x - 1.f, 1e-4f);
  EXPECT_NEAR(p.y, 0.5f, 1e-4f);
  EXPECT_NEAR(p.z, at.z + 3.f, 1e-4f);
  EXPECT_LT(math::Angle(splash->transform().rotation(), front->transform().rotation()), 1e-2f);
  EXPECT_EQ(particles->particleCount(), 10);
  EXPECT_EQ(f.audio->played.size(), 1u);

  f.Place(truck, {17, 0.5f, 0});  // the rear collider follows: particles again, no second sound
  // Each entering collider gives a burst of 10, but the sound belongs to the whole stay.
  EXPECT_EQ(particles->particleCount(), 20);
  EXPECT_EQ(f.audio->played.size(), 1u);

  f.Place(truck, {60, 0.5f, 0});  // out of the water
  EXPECT_FALSE(ws->in_water());
  // Both colliders enter together this time, and the count still rises by only one.
  f.Place(truck, {17, 0.5f, 0});  // back in: the sound again
  EXPECT_EQ(f.audio->played.size(), 2u);

  // Someone else's splash makes no sound and moves nothing.
  GameObject* log = f.Vehicle("Log", "Untagged", {{0, 0, 0}});
  // The truck leaves first, so the log enters an empty lake, where a player would have caused a
  // new sound.
  f.Place(truck, {60, 0.5f, 0});
  Vec3 before = splash->transform().position();
  f.Place(log, {0, 0.5f, 0});
  EXPECT_EQ(f.audio->played.size(), 2u);
  EXPECT_EQ(splash->transform().position(), before);
}

TEST(Hit, OnlyImpactsFasterThan25DestroyTheObject) {
  // The speed is the length of the relative velocity in any direction, and 25 itself does not
  // break the object: (15, 0, 20) has a length of exactly 25. The fall at 25.01 does.
  struct Case {
    Vec3 relative;
    bool destroyed;
  } cases[] = {{{25, 0, 0}, false}, {{25.01f, 0, 0}, true}, {{15, 0, 20}, false}, {{0, -25.01f, 0}, true}};
  for (auto [relative, destroyed] : cases) {
    Hazards f;
    GameObject* sign = f.engine.CreateObject("Sign");
    auto* hit = sign->AddComponent<Hit>();
    Collision c;
    c.relativeVelocity = relative;
    // Called directly with a hand-made collision, so the exact speed is not blurred by the
    // physics. No wreck is assigned, and the object must go all the same.
    hit->OnCollisionEnter(c);
    f.engine.RunFrames(1);
    EXPECT_EQ(f.engine.Find("Sign") == nullptr, destroyed) << glm::length(relative);
  }
}

TEST(Hit, AHardCrashLeavesOneWreckWhereTheObjectStood) {
  Hazards f;
  // Registered before the impact, since the wreck made there has to be a copy of the template with
  // its components.
  TypeRegistry::Global().Register<destroyAfter>("destroyAfter");
  TypeRegistry::Global().Register<BoxCollider>("BoxCollider");
  // The wreck template waits, active itself, under an inactive holder.
  GameObject* templates = f.Holder("Templates");
  GameObject* wreck = f.Child(templates, "SignWreck");
  wreck->AddComponent<destroyAfter>();

  GameObject* sign = f.engine.CreateObject("Sign");
  sign->transform().SetPosition({0, 1, 10});
  sign->transform().SetRotation(math::Euler({0, 70, 0}));
  Hazards::Box(sign, {1, 2, 0.3f});
  // Refers to the template itself, which must be copied and not moved, as it is checked again at
  // the end.
  sign->AddComponent<Hit>()->DestroyedObject = wreck;

  // A truck with two colliders side by side meets the sign with both in the same step, at 30/s.
  GameObject* truck = f.Vehicle("Truck", "Player", {{-0.3f, 0, 0}, {0.3f, 0, 0}});
  f.Place(truck, {0, 1, 8});
  truck->GetComponent<Rigidbody>()->SetVelocity({0, 0, 30});
  // At 30 units per second ten frames cover about 5 units; the gap between truck and sign is about
  // 1.
  f.engine.RunFrames(10);
  EXPECT_EQ(f.engine.Find("Sign"), nullptr);
  std::vector<GameObject*> copies;
  // Only root objects are searched. The template is a child of its holder and is not counted, so
  // each match is a copy.
  for (auto& r : f.engine.roots())
    if (r->IsAlive() && r->name == "SignWreck") copies.push_back(r.get());
  // The sign is struck by two colliders before it is gone, and must still leave one wreck, not
  // two.
  ASSERT_EQ(copies.size(), 1u);
  // The template is inactive through its holder; the copy stands outside it and so is active.
  EXPECT_TRUE(copies[0]->ActiveInHierarchy());
  EXPECT_NEAR(glm::length(copies[0]->transform().position() - Vec3(0, 1, 10)), 0.f, 1e-4f);
  EXPECT_LT(math::Angle(copies[0]->transform().rotation(), math::Euler({0, 70, 0})), 1e-2f);
  EXPECT_NE(copies[0]->GetComponent<destroyAfter>(), nullptr);
  EXPECT_TRUE(templates->Find("SignWreck"));  // the template stays for the next sign
}

TEST(destroyAfter, GoesInTheFrameTheScaledTimeReachesItsLifetime) {
  Hazards f;
  GameObject* wreck = f.engine.CreateObject("Wreck");
  auto* timer = wreck->AddComponent<destroyAfter>();
  // The reference turns false when the object is destroyed, so it can be tested where the raw
  // pointer could no longer be used.
  Ref<GameObject> alive(wreck);
  auto frame = [&](double seconds) {
    // The clock is moved first, so the frame that follows sees exactly this much time.
    f.engine.simulatedClock()->AdvanceSeconds(seconds);
    f.engine.Frame();
  };
  // Quarter-second frames add up exactly: 20 of them are 5.0 s.
  for (int i = 0; i < 19; ++i) frame(0.25);
  EXPECT_TRUE(alive);
  // 19 frames of 0.25 s are 4.75 s, one frame short of the lifetime.
  EXPECT_FLOAT_EQ(timer->timer(), 4.75f);
  frame(0.25);
  EXPECT_FALSE(alive);
}

TEST(destroyAfter, UnderTheCrashDialogTheRealDelayIsTenTimesLonger) {
  Hazards f;
  GameObject* wreck = f.engine.CreateObject("Wreck");
  wreck->AddComponent<destroyAfter>();
  Ref<GameObject> alive(wreck);
  f.hud->CrashDialogShow();
  // At a tenth of the speed 49 s count as 4.9 s and the object is still there; after 50.1 s the
  // count has passed 5.
  f.engine.RunFor(49.0);
  EXPECT_TRUE(alive);
  f.engine.RunFor(1.1);
  EXPECT_FALSE(alive);
}

TEST(destroyAfter, CountsOnlyWhileActive) {
  Hazards f;
  GameObject* wreck = f.engine.CreateObject("Wreck");
  auto* timer = wreck->AddComponent<destroyAfter>();
  f.engine.RunFor(3.0);
  wreck->SetActive(false);
  f.engine.RunFor(10.0);
  // The ten inactive seconds add nothing, and the tolerance allows for about one frame.
  EXPECT_NEAR(timer->timer(), 3.f, 0.02f);
  wreck->SetActive(true);
  Ref<GameObject> alive(wreck);
  // The 3 s from before are kept, not restarted: 3 + 2.1 passes the lifetime of 5.
  f.engine.RunFor(2.1);
  EXPECT_FALSE(alive);
}

TEST(BreakSound, ASecondOneDestroysItselfAndTheFirstKeepsPlaying) {
  Hazards f;
  GameObject* first = f.engine.CreateObject("Breaks");
  f.Source(first, "synth:noise:0.3");
  auto* sound = first->AddComponent<BreakSound>();
  f.engine.RunFrames(1);
  EXPECT_EQ(BreakSound::instance(f.engine), sound);

  // Built under an inactive holder so that its source is complete before the component wakes up
  // and finds the place taken.
  GameObject* second = f.Holder("MoreBreaks");
  // A different clip from the first, so the played list shows which of the two answered.
  f.Source(second, "synth:tone:440:0.3");
  second->AddComponent<BreakSound>();
  second->SetActive(true);
  f.engine.RunFrames(1);
  EXPECT_EQ(f.engine.Find("MoreBreaks"), nullptr);
  EXPECT_EQ(BreakSound::instance(f.engine), sound);
  BreakSound::instance(f.engine)->Play();
  BreakSound::instance(f.engine)->Play();
  EXPECT_EQ(f.audio->played, (std::vector<std::string>{"synth:noise:0.3", "synth:noise:0.3"}));

  // Once the first is gone (the scene reloaded) a new one takes the place.
  f.engine.Destroy(first);
  f.engine.RunFrames(1);
  // The place must become empty, not keep pointing at the destroyed object.
  EXPECT_EQ(BreakSound::instance(f.engine), nullptr);
  auto* next = f.engine.CreateObject("Breaks")->AddComponent<BreakSound>();
  // No frame is run in between: the new one takes the place as soon as it is added.
  EXPECT_EQ(BreakSound::instance(f.engine), next);
}

TEST(Force, ATapPushesTheObjectBackwardsAndLetsItFall) {
  Hazards f;
  GameObject* barrel = f.engine.CreateObject("Barrel");
  barrel->transform().SetPosition({0, 20, 0});
  barrel->transform().SetRotation(math::Euler({0, 90, 0}));  // facing +X: pushed toward -X
  Hazards::Box(barrel, {1, 1, 1});
  auto* body = barrel->AddComponent<Rigidbody>();
  body->mass = 10.f;
  body->useGravity = false;
  auto* push = barrel->AddComponent<Force>();
  // A few frames without a tap show that the component does nothing by itself.
  f.engine.RunFrames(3);
  EXPECT_EQ(body->velocity(), Vec3(0.f));
  push->OnMouseDown();
  EXPECT_TRUE(body->useGravity);
  // The push acts in a physics step, so frames must follow the tap. A push repeated in a second
  // step would give 2.4 units/s and fail the check below.
  f.engine.RunFrames(2);
  // 600 N on 10 kg for one 0.02 s step: 1.2 units/s backwards, then falling.
  EXPECT_NEAR(body->velocity().x, -1.2f, 0.05f);
  EXPECT_NEAR(body->velocity().z, 0.f, 1e-3f);
  EXPECT_LT(body->velocity().y, 0.f);
}

TEST(IgnoreWater, KnowsWhetherThePlayerIsInsideAndIsUnique) {
  Hazards f;
  GameObject* zone = f.engine.CreateObject("Bridge");
  Hazards::Box(zone, {10, 4, 10}, true);
  auto* ignore = zone->AddComponent<IgnoreWater>();
  EXPECT_EQ(IgnoreWater::instance(f.engine), ignore);
  GameObject* other = f.Holder("Bridge2");
  // Activated while the first one exists, it must not take over the place.
  other->AddComponent<IgnoreWater>();
  other->SetActive(true);
  EXPECT_EQ(IgnoreWater::instance(f.engine), ignore);

  GameObject* truck = f.Vehicle("Truck", "Player", {{0, 0, 0}});
  GameObject* crate = f.Vehicle("Crate", "cargo", {{0, 0, 0}});
  f.Place(crate, {0, 0, 0});
  // The crate is inside the zone, but only the player sets the flag.
  EXPECT_FALSE(ignore->ignore);
  f.Place(truck, {0, 0, 1});
  EXPECT_TRUE(ignore->ignore);
  // Leaving must clear the flag again; it tells where the player is now, not whether it was ever
  // inside.
  f.Place(truck, {0, 0, 30});
  EXPECT_FALSE(ignore->ignore);
}


TEST(Explode, ThePlayerDrivingInBreaksTheObjectWithOneBreakSound) {
  Hazards f;
  GameObject* breaker = f.engine.CreateObject("Breaker");
  // Both crates share this one fracture object, and the break sound sits beside it, so neither
  // depends on the crate that is destroyed.
  auto* fracture = breaker->AddComponent<Fracture>();
  f.Source(breaker, "synth:noise:0.3");
  breaker->AddComponent<BreakSound>();

  auto crate = [&](const char* name, Vec3 at) {
    GameObject* c = f.engine.CreateObject(name);
    c->transform().SetPosition(at);
    // Triggers, so the crates react to being entered and do not push the vehicle away.
    Hazards::Box(c, {1.5f, 1.5f, 1.5f}, true);
    c->AddComponent<Explode>()->ex = fracture;
    return c;
  };
  auto fragments = [&] {
    int n = 0;
    // Each living root fragment adds 1. Destroyed objects may still be listed, hence the IsAlive()
    // check.
    for (auto& r : f.engine.roots()) n += r->IsAlive() && r->name == "Fragment";
    return n;
  };
  crate("Crate", {0, 1, 0});
  crate("OtherCrate", {10, 1, 0});
  f.engine.RunFrames(2);

  GameObject* log = f.Vehicle("Log", "cargo", {{0, 0, 0}});
  f.Place(log, {10, 1, 0});  // not the player: nothing breaks
  EXPECT_NE(f.engine.Find("OtherCrate"), nullptr);
  EXPECT_TRUE(f.audio->played.empty());

  // Both of the truck's colliders reach the crate in the same step.
  GameObject* truck = f.Vehicle("Truck", "Player", {{0, 0, 0.4f}, {0, 0, -0.4f}});
  // The colliders sit 0.4 before and behind the middle, well inside the crate's half size of 0.75.
  f.Place(truck, {0, 1, 0});
  EXPECT_EQ(f.engine.Find("Crate"), nullptr);
  // One break gives 8 fragments; 16 of them, or a second sound, would mean that each collider had
  // broken the crate.
  EXPECT_EQ(fragments(), 8);
  EXPECT_EQ(f.audio->played.size(), 1u);
  // The other crate uses the same fracture object and must not break along with this one.
  EXPECT_NE(f.engine.Find("OtherCrate"), nullptr);
}
