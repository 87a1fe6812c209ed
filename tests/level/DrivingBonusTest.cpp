// Driving bonuses: the close encounter seen through real ray casts, and the tyre burn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "level/CloseEncounter.h"
#include "level/DriftBonus.h"
#include "level/GameUI.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animation.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/TruckFixture.h"
#include "profile/CoinsController.h"

using namespace hw;
using namespace hw::test;

namespace {

// Kept at one fixed value so that the coin total divided by it is the number of passes paid.
constexpr int kBonus = 10;
constexpr int kBlockerLayer = 8;  // a layer outside the rays' mask

// The HUD that bonuses report to, with a pop-up text that shows what was paid.
struct BonusHud : LevelFixture {
  GameUI* hud = nullptr;
  Text* popup = nullptr;
  CoinsController* coins = nullptr;

  // The components are added and connected while the root is inactive, then started together. The
  // coins start from whatever the fixture's store holds, and the tests count up from zero.
  BonusHud() {
    GameObject* root = Holder("Hud");
    hud = root->AddComponent<GameUI>();
    coins = root->AddComponent<CoinsController>();
    hud->CoinsController = coins;
    GameObject* text = Child(root, "Bonus");
    popup = text->AddComponent<Text>();
    text->AddComponent<Animation>();
    hud->bonus_points_text = popup;
    root->SetActive(true);
    engine.RunFrames(1);
  }
  int Coins() { return coins->GetCurrentCoins(); }
};

// A traffic vehicle at the origin (its own collider around the rays' start) and the player vehicle:
// a rigid body tagged "Player" whose collider sits on an untagged child.
struct Encounter : BonusHud {
  // As a member of the derived fixture it is built after the base that provides the engine and
  // destroyed before it.
  PhysicsWorld physics{engine};
  GameObject* traffic = nullptr;
  GameObject* player = nullptr;
  CloseEncounter* encounter = nullptr;

  Encounter() {
    traffic = engine.CreateObject("Traffic");
    traffic->tag = "traffic";
    traffic->transform().SetPosition({0, 1, 0});
    traffic->AddComponent<Rigidbody>()->isKinematic = true;
    Box(traffic, {2, 1.5f, 4.5f});
    encounter = traffic->AddComponent<CloseEncounter>();
    encounter->CoinsController = coins;
    encounter->bonus_points = kBonus;
    // Measured from the rays' start at the vehicle's middle, not from its side: a player at x = 3
    // has its near side at 2 and is in range, one at x = 8 has it at 7 and is not.
    encounter->hit_distance = 6.f;
    // Only layer 0 can be struck, so an object on kBlockerLayer lets the rays through.
    encounter->layerMask = 1u << 0;

    player = engine.CreateObject("Truck");
    player->tag = "Player";
    auto* body = player->AddComponent<Rigidbody>();
    body->useGravity = false;
    Box(engine.CreateObject("Hull", player), {2, 1.5f, 4.5f});
    // Parked far out of reach, so nothing can be paid before a test moves the player.
    MovePlayer({50, 1, 50});
  }
  static void Box(GameObject* o, Vec3 size) {
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    // The size is set after the component is added, so the shape has to be rebuilt.
    box->RefreshShape();
  }
  GameObject* Blocker(Vec3 at, int layer) {
    GameObject* b = engine.CreateObject("Blocker");
    b->SetLayer(layer);
    b->transform().SetPosition(at);
    Box(b, {0.5f, 3, 3});
    physics.SyncTransforms();
    return b;
  }
  void MovePlayer(Vec3 at) {
    player->transform().SetPosition(at);
    // The position is set by hand, so the physics world is told at once and the next ray casts
    // meet the collider at its new place.
    physics.SyncTransforms();
  }
  // One frame per step from `from` to `to` (both included).
  void Drive(Vec3 from, Vec3 to, int frames) {
    // Both ends are included, so this runs frames + 1 frames. With frames = 1 the player is placed
    // at `from` and then directly at `to`, with nothing in between.
    for (int i = 0; i <= frames; ++i) {
      MovePlayer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      engine.RunFrames(1);
    }
  }
  void Stay(Vec3 at, int frames) { Drive(at, at, frames); }
};

// One stretch of a drive and what must hold at its end. The paid count is a running total over the
// legs of a case, not the count of this leg alone.
struct Leg {
  Vec3 from, to;
  int frames;
  int paysAfter;        // passes paid so far
  const char* tagAfter;
};

}  // namespace

TEST(CloseEncounter, PaysOncePerPassAlongTheWorldXAxis) {
  // The hull is 4.5 long, so a player passing along Z is struck by the rays at z = 0 only while
  // its own z lies between -2.25 and 2.25. On being paid the traffic vehicle's tag becomes
  // "traffic_awarded", which blocks further payment, and it returns to "traffic" once the player
  // is out of the rays. The legs therefore stop at z = 0 to see the first tag and at z = 12 to see
  // the second.
  struct Case {
    const char* name;
    std::vector<Leg> legs;
    std::vector<std::pair<Vec3, int>> blockers;  // position, layer
  } cases[] = {
      {"pass on the right",
       {{{3, 1, -12}, {3, 1, 0}, 30, 1, "traffic_awarded"}, {{3, 1, 0}, {3, 1, 12}, 30, 1, "traffic"}},
       {}},
      {"pass on the left",
       {{{-3, 1, -12}, {-3, 1, 0}, 30, 1, "traffic_awarded"}, {{-3, 1, 0}, {-3, 1, 12}, 30, 1, "traffic"}},
       {}},
      {"staying beside for many frames pays once",
       {{{3, 1, -12}, {3, 1, 0}, 30, 1, "traffic_awarded"}, {{3, 1, 0}, {3, 1, 0}, 300, 1, "traffic_awarded"}},
       {}},
      {"right pass, then left pass: twice",
       {{{3, 1, -12}, {3, 1, 12}, 40, 1, "traffic"}, {{-3, 1, 12}, {-3, 1, -12}, 40, 2, "traffic"}},
       {}},
      {"road along X: directly ahead",
       {{{12, 1, 0}, {4, 1, 0}, 30, 1, "traffic_awarded"}, {{4, 1, 0}, {4, 1, 0}, 30, 1, "traffic_awarded"}},
       {}},
      {"road along X: directly behind", {{{-12, 1, 0}, {-4, 1, 0}, 30, 1, "traffic_awarded"}}, {}},
      {"beside along Z is not paid", {{{0, 1, 12}, {0, 1, 3.5f}, 30, 0, "traffic"}, {{0, 1, 3.5f}, {0, 1, -12}, 1, 0, "traffic"}}, {}},
      {"farther than hit_distance", {{{8, 1, -12}, {8, 1, 12}, 40, 0, "traffic"}}, {}},
      {"a blocker in between hides the player", {{{3, 1, -12}, {3, 1, 12}, 40, 0, "traffic"}}, {{{1.6f, 1, 0}, 0}}},
      {"a blocker off the mask does not", {{{3, 1, -12}, {3, 1, 12}, 40, 1, "traffic"}}, {{{1.6f, 1, 0}, kBlockerLayer}}},
      {"something struck on the right: the left ray is not cast",
       {{{-3, 1, -12}, {-3, 1, 12}, 40, 0, "traffic"}},
       {{{3, 1, 0}, 0}}},
  };
  for (auto& c : cases) {
    // A new world for each case, so tags, coins and blockers do not carry over.
    Encounter f;
    // The blocker at x = 1.6 covers 1.35 to 1.85, which is the gap between the traffic vehicle's
    // side at 1 and the player's at 2.
    for (auto& [at, layer] : c.blockers) f.Blocker(at, layer);
    int leg = 0;
    for (const Leg& l : c.legs) {
      f.Drive(l.from, l.to, l.frames);
      EXPECT_EQ(f.Coins(), l.paysAfter * kBonus) << c.name << ", leg " << leg;
      EXPECT_EQ(f.traffic->tag, l.tagAfter) << c.name << ", leg " << leg;
      ++leg;
    }
    // The pop-up must stay empty when nothing was paid, so an announcement without coins fails as
    // well.
    if (f.Coins() > 0) EXPECT_EQ(f.popup->text, "+10 Close Encounter") << c.name;
    else EXPECT_EQ(f.popup->text, "") << c.name;
  }
}

TEST(CloseEncounter, TheLeftRayIsSkippedOnlyInTheFramesTheRightOneStrikes) {
  Encounter f;
  // The wall stands on the right and the player on the left: the struck wall keeps the left ray
  // from being cast, although it is no player.
  GameObject* wall = f.Blocker({3, 1, 0}, 0);
  f.Stay({-3, 1, 0}, 20);
  EXPECT_EQ(f.Coins(), 0);
  f.engine.Destroy(wall);
  // The player has not moved; the removal of the wall alone makes the left ray find it.
  f.Stay({-3, 1, 0}, 2);
  EXPECT_EQ(f.Coins(), kBonus);
  EXPECT_EQ(f.traffic->tag, "traffic_awarded");
}

TEST(CloseEncounter, ThePlayerIsTheRigidBodysObjectNotTheStruckCollidersOwn) {
  Encounter f;
  // A collider tagged "Player" on a body that is not: the struck object is the untagged body.
  f.player->tag = "Untagged";
  // The tags are now the reverse of the normal setup, where the body is "Player" and the hull is
  // untagged.
  f.player->transform().Find("Hull")->gameObject()->tag = "Player";
  f.Drive({3, 1, -12}, {3, 1, 12}, 40);
  EXPECT_EQ(f.Coins(), 0);
  // A collider without a body counts by its own tag.
  GameObject* loose = f.engine.CreateObject("Loose");
  loose->tag = "Player";
  Encounter::Box(loose, {1, 1, 1});
  // The drive above ended at z = 12, clear of the right ray; otherwise the left ray, which has to
  // find this object, would not be cast.
  loose->transform().SetPosition({-3, 1, 0});
  f.physics.SyncTransforms();
  f.engine.RunFrames(1);
  EXPECT_EQ(f.Coins(), kBonus);
}

TEST(CloseEncounter, ATrafficVehicleDrivingPastThePlayerPaysThroughItsMovingRays) {
  // The traffic vehicle moves (kinematic, by its transform) and the player vehicle stands.
  Encounter f;
  f.MovePlayer({3, 1, 0});
  for (int i = 0; i <= 60; ++i) {
    // From z = -15 to 15 in steps of 0.5: the rays meet the standing player from -2 to 2, nine
    // frames in a row, which must pay once.
    f.traffic->transform().SetPosition({0, 1, -15.f + 0.5f * static_cast<float>(i)});
    f.engine.RunFrames(1);
  }
  EXPECT_EQ(f.Coins(), kBonus);
  EXPECT_EQ(f.traffic->tag, "traffic");
}

TEST(DriftBonus, PaysOncePerBurnThatReachesTheThreshold) {
  struct Frame {
    bool burn;
    float kmh;
    int repeat;
  };
  // The bonus is armed until it pays and is armed again by a frame without burning. The threshold
  // itself counts, so 50 pays and 49.99 does not. Frames below the threshold do not use the bonus
  // up: a burn that starts at 30 and later reaches 50 still pays.
  struct Case {
    const char* name;
    std::vector<Frame> frames;
    int pays;
  } cases[] = {
      {"burn at exactly the threshold", {{true, 50.f, 1}}, 1},
      {"burn just below", {{true, 49.99f, 30}}, 0},
      {"below, then reaching it while still burning", {{true, 30.f, 10}, {true, 49.9f, 5}, {true, 50.f, 1}, {true, 70.f, 20}}, 1},
      {"continuous burn above", {{true, 80.f, 300}}, 1},
      {"one frame without burn re-arms", {{true, 80.f, 10}, {false, 80.f, 1}, {true, 80.f, 10}}, 2},
      {"re-armed but too slow", {{true, 80.f, 10}, {false, 80.f, 1}, {true, 20.f, 10}}, 1},
      {"fast without burning", {{false, 200.f, 30}}, 0},
  };
  for (auto& c : cases) {
    BonusHud f;
    auto* bonus = f.engine.CreateObject("Drift")->AddComponent<DriftBonus>();
    bonus->CoinsController = f.coins;
    bonus->bonus_points = 25;
    bonus->speed_threshold = 50;
    for (const Frame& fr : c.frames)
      for (int i = 0; i < fr.repeat; ++i) bonus->Check(fr.burn, fr.kmh);
    EXPECT_EQ(f.Coins(), 25 * c.pays) << c.name;
    EXPECT_EQ(f.popup->text, c.pays ? "+25 Tire Burn Bonus" : "") << c.name;
  }
}

TEST(DriftBonus, ReadsTheRealControllerEveryFrame) {
  BonusHud f;
  PhysicsWorld physics(f.engine);
  Truck truck = BuildTruck(f.engine);
  truck.controller->engineTorque = 6000.f;
  auto* bonus = f.engine.CreateObject("Drift")->AddComponent<DriftBonus>();
  bonus->CarController = truck.controller;
  bonus->CoinsController = f.coins;
  bonus->bonus_points = 5;
  // The truck burns its tyres nearly standing still, so the threshold must be 0 for the burn to
  // count.
  bonus->speed_threshold = 0;
  InjectedInput& in = *f.engine.injectedInput();
  f.engine.RunFor(1.0);  // settle on the springs
  // A speed of at least 0 is met all the time here, so this shows that speed without a burn pays
  // nothing.
  EXPECT_EQ(f.Coins(), 0);
  // Gas against the brake key burns the tyres on the spot, for a whole second: paid once.
  in.SetAxis("Vertical", 1.f);
  in.SetKey(Key::Space, true);
  f.engine.RunFor(1.0);
  // Without a real burn the coin checks would say nothing about the bonus, so the test stops here
  // if there is none.
  ASSERT_TRUE(truck.controller->tireBurn());
  EXPECT_EQ(f.Coins(), 5);
  EXPECT_FALSE(bonus->allow_bonus());
  in.SetKey(Key::Space, false);
  in.SetAxis("Vertical", 0.f);
  f.engine.RunFor(1.0);
  // Letting go of gas and brake ends the burn and arms the bonus again, so the second burn brings
  // the total from 5 to 10.
  EXPECT_TRUE(bonus->allow_bonus());
  in.SetAxis("Vertical", 1.f);
  in.SetKey(Key::Space, true);
  f.engine.RunFor(1.0);
  EXPECT_EQ(f.Coins(), 10);
}
