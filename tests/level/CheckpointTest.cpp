// The checkpoint route, its arrow and the finish.
#include <gtest/gtest.h>

#include <limits>

#include "LevelFixture.h"
#include "level/CheckpointController.h"
#include "level/GameUI.h"
#include "level/LevelSelection.h"
#include "platform/ui/Text.h"
#include "profile/CoinsController.h"

using namespace hw;
using namespace hw::test;

namespace {

// A whole level scene in miniature: HUD, coins, level roots and one route. Build() must be called
// once by each test, after the test has put its own coins, reach and awarded flags into the store,
// because it activates the scene at its end.
struct Route : LevelFixture {
  CheckpointController* route = nullptr;
  GameUI* ui = nullptr;
  LevelSelection* levels = nullptr;
  std::vector<GameObject*> points;
  GameObject *finishDialog = nullptr, *finishGameDialog = nullptr;
  Text *finishText = nullptr, *finishGameText = nullptr;

  // `levelCount` level roots; the route lives in level `selected` and has `count` checkpoints.
  void Build(int count, int levelCount, int selected, int bonus) {
    // Stored before the scene is activated, so that the level chosen there is the one that holds
    // the route.
    store.SetInt("selected_level", selected);
    // The holder stays inactive until every reference below is set, so no component starts half
    // wired.
    GameObject* scene = Holder("Scene");
    auto* coins = scene->AddComponent<CoinsController>();
    GameObject* hud = Child(scene, "Hud");
    ui = hud->AddComponent<GameUI>();
    ui->CoinsController = coins;
    finishDialog = Child(hud, "Finish");
    finishGameDialog = Child(hud, "FinishGame");
    finishText = Child(finishDialog, "Bonus")->AddComponent<Text>();
    finishGameText = Child(finishGameDialog, "Bonus")->AddComponent<Text>();
    ui->finish_dialog = finishDialog;
    ui->finish_game_dialog = finishGameDialog;
    ui->finish_level_bonus = finishText;
    ui->finish_game_level_bonus = finishGameText;
    GameObject* levelSelectionObj = Child(scene, "Levels");
    std::vector<GameObject*> roots;
    // The level roots start switched off, and with them the route; the route comes alive only when
    // its level is switched on.
    for (int i = 0; i < levelCount; ++i) roots.push_back(Child(levelSelectionObj, "Level" + std::to_string(i), false));
    GameObject* routeObj = Child(roots[static_cast<size_t>(selected)], "Route");
    for (int i = 0; i < count; ++i) {
      GameObject* p = Child(routeObj, "Checkpoint" + std::to_string(i));
      // The checkpoints stand along +Z at 10, 20, 30 and so on, which the arrow and driving tests
      // rely on.
      p->transform().SetPosition({0.f, 0.f, 10.f * static_cast<float>(i + 1)});
      Child(p, "Flag");  // a grandchild is not part of the route
      points.push_back(p);
    }
    route = routeObj->AddComponent<CheckpointController>();
    route->CoinsController = coins;
    route->GameUI = ui;
    route->finish_level_bonus = bonus;
    levels = levelSelectionObj->AddComponent<LevelSelection>();
    for (auto* r : roots) levels->levels.emplace_back(r);
    route->LevelSelection = levels;
    scene->SetActive(true);
    engine.RunFrames(1);
  }
  void PassAll() {
    // The same order as in play: CheckCheckpoint() decides whether the arrival counts, and only
    // then does NextCheckpoint() move on. The points are stored in route order, so one pass over
    // them finishes the route.
    for (auto* p : points)
      if (route->CheckCheckpoint(p)) route->NextCheckpoint(p);
  }
};

}  // namespace

TEST(Checkpoints, OnlyTheCurrentCheckpointIsActiveAndTheyAdvanceInOrder) {
  Route f;
  f.Build(3, 2, 0, 500);
  // Three, although six objects hang below the route: the flags are left out.
  ASSERT_EQ(f.route->checkpoints().size(), 3u);
  EXPECT_EQ(CheckpointController::instance(f.engine), f.route);
  EXPECT_TRUE(f.points[0]->activeSelf());
  EXPECT_FALSE(f.points[1]->activeSelf());
  // Checkpoint 1 is refused while checkpoint 0 is still due, so gates cannot be taken out of
  // order.
  EXPECT_FALSE(f.route->CheckCheckpoint(f.points[1]));  // not the current one
  ASSERT_TRUE(f.route->CheckCheckpoint(f.points[0]));
  f.route->NextCheckpoint(f.points[0]);
  EXPECT_FALSE(f.points[0]->activeSelf());
  EXPECT_TRUE(f.points[1]->activeSelf());
  EXPECT_EQ(f.route->counter, 1);
}

TEST(Checkpoints, FinishPaysTheBonusOnceAndOpensTheRightDialog) {
  // One finish per case, starting from 100 coins and a furthest level of 3. The first finish pays
  // 100 + 500 = 600 and moves the reach from 3 to 4; a level whose awarded flag is already set
  // pays nothing, gets an empty text and leaves the reach at 3. The last level pays too, but opens
  // the other dialog and keeps the reach.
  struct Case {
    const char* name;
    int levels, selected, bonus, awardedBefore;
    int coinsAfter;
    bool allow;
    int triggerType;
    const char* text;
    int reachAfter;
  } cases[] = {
      {"first finish", 3, 1, 500, 0, 600, true, 1, "Level  finish  bonus:  500", 4},
      {"again: nothing paid", 3, 1, 500, 1, 100, false, 1, "", 3},
      {"awarded flag 2 counts as paid", 3, 1, 500, 2, 100, false, 1, "", 3},
      {"last level: end-of-game dialog, reach untouched", 3, 2, 700, 0, 800, true, 2, "Level  finish  bonus:  700", 3},
      {"a zero bonus still shows its text", 3, 0, 0, 0, 100, true, 1, "Level  finish  bonus:  0", 4},
  };
  for (auto& c : cases) {
    Route f;
    f.store.SetInt("coins", 100);
    f.store.SetInt("level_current_reach", 3);
    // The key is written only when the case asks for it, so the first-finish cases run with no
    // awarded entry at all.
    if (c.awardedBefore) f.store.SetInt("level_" + std::to_string(c.selected) + "_awarded", c.awardedBefore);
    // A single checkpoint, so the first arrival is already the finish.
    f.Build(1, c.levels, c.selected, c.bonus);
    f.PassAll();
    EXPECT_EQ(f.store.GetInt("coins", 0), c.coinsAfter) << c.name;
    EXPECT_EQ(f.route->allow_bonus, c.allow) << c.name;
    EXPECT_EQ(f.route->trigger_type(), c.triggerType) << c.name;
    // Checked only for being set, since a flag of 2 from before counts as well as a 1.
    EXPECT_NE(f.store.GetInt("level_" + std::to_string(c.selected) + "_awarded", 0), 0) << c.name;
    // Trigger type 2 is the end of the game and 1 an ordinary finish; each has its own dialog and
    // bonus text.
    Text* shown = c.triggerType == 2 ? f.finishGameText : f.finishText;
    EXPECT_EQ(shown->text, c.text) << c.name;
    EXPECT_TRUE((c.triggerType == 2 ? f.finishGameDialog : f.finishDialog)->activeSelf()) << c.name;
    EXPECT_FLOAT_EQ(f.engine.time().timeScale(), 0.05f) << c.name;
    EXPECT_EQ(f.store.GetInt("level_current_reach", 0), c.reachAfter) << c.name;
    // Arrivals after the finish are ignored.
    EXPECT_FALSE(f.route->CheckCheckpoint(f.points[0])) << c.name;
  }
}

TEST(Checkpoints, TheArrowTurnsAtMostOneRadianPerSecondOfGameTime) {
  Route f;
  f.Build(2, 1, 0, 0);
  GameObject* arrow = f.engine.CreateObject("Arrow");
  // The first checkpoint lies at z = 10, straight along +Z from the arrow, so facing +X starts it
  // exactly 90 degrees off.
  arrow->transform().SetRotation(math::LookRotation({1, 0, 0}));  // 90 degrees off the first checkpoint
  f.route->arrow = Ref<Transform>(&arrow->transform());
  f.engine.RunFrames(30);  // half a second
  float turned = 90.f - math::Angle(arrow->transform().forward(), Vec3(0, 0, 1));
  // 0.5 radian is 28.65 degrees. One frame turns about 0.95 degrees, so the tolerance of 0.6
  // notices even a single frame too many or too few.
  EXPECT_NEAR(turned, 0.5f * math::kRad2Deg, 0.6f);
  // Two more seconds allow 2.5 radians in all, while 90 degrees need only 1.57: the arrow must
  // stop on the target and not swing past it.
  f.engine.RunFrames(120);
  EXPECT_NEAR(math::Angle(arrow->transform().forward(), Vec3(0, 0, 1)), 0.f, 0.1f);
  // After the finish the arrow keeps its last rotation.
  f.PassAll();
  arrow->transform().SetRotation(math::LookRotation({-1, 0, 0}));
  f.engine.RunFrames(10);
  // At the finish's time scale of 0.05 ten frames would still turn the arrow by about 0.48
  // degrees, far more than this tolerance, so the check holds in slow motion too.
  EXPECT_NEAR(math::Angle(arrow->transform().forward(), Vec3(-1, 0, 0)), 0.f, 1e-3f);
}

TEST(Checkpoints, ASecondControllerDestroysItselfAndTheFirstStaysRegistered) {
  Route f;
  f.Build(2, 1, 0, 0);
  GameObject* other = f.Holder("OtherRoute");
  f.Child(other, "P");
  other->AddComponent<CheckpointController>();
  other->SetActive(true);
  // Checked before a frame has run: the second controller must not take the place even for the
  // moment until it is removed.
  EXPECT_EQ(CheckpointController::instance(f.engine), f.route);
  f.engine.RunFrames(1);
  // The whole object goes, not just the component.
  EXPECT_EQ(f.engine.Find("OtherRoute"), nullptr);
}

#include "level/CheckpointTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

TEST(Checkpoints, OnlyThePlayerDrivingIntoTheTriggerAdvancesTheRoute) {
  Route f;
  PhysicsWorld physics(f.engine);
  f.Build(2, 1, 0, 0);
  for (GameObject* p : f.points) {
    auto* box = p->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 4, 1};
    // Called after the size and trigger fields are set, so that the shape follows them.
    box->RefreshShape();
    auto* trig = p->AddComponent<CheckpointTrigger>();
    trig->CheckpointController = f.route;
  }
  auto makeCar = [&](const char* name, const char* tag, float x) {
    GameObject* car = f.engine.CreateObject(name);
    car->tag = tag;
    car->transform().SetPosition({x, 0, 0});
    auto* rb = car->AddComponent<Rigidbody>();
    // Without gravity the car keeps its height and runs straight through the gates.
    rb->useGravity = false;
    car->AddComponent<BoxCollider>();
    // At 20 units per second the 60 frames, one second, carry the car from 0 to about z = 20,
    // where the second gate stands.
    rb->SetVelocity({0, 0, 20});
    return car;
  };
  makeCar("Traffic", "traffic", 0.f);
  f.engine.RunFrames(60);  // through both checkpoint planes: nothing
  EXPECT_EQ(f.route->counter, 0);
  GameObject* truck = makeCar("Truck", "Player", 1.f);
  f.engine.RunFrames(60);
  EXPECT_GT(truck->transform().position().z, 15.f);
  // The second gate becomes active only when the first is passed, so a count of 2 also shows that
  // a freshly activated trigger notices the truck.
  EXPECT_EQ(f.route->counter, 2);
  EXPECT_EQ(f.route->trigger_type(), 2);  // the only level is the last one
}

// The crash dialog ends the run at a tenth of the speed, but the truck may roll on through the
// last gate: that arrival finishes nothing (no finish dialog, no bonus, no furthest level).
TEST(Checkpoints, AfterTheCrashDialogTheLastGateFinishesNothing) {
  // Level 1 of 3 with nothing awarded yet: a normal finish here would pay 500 and raise the
  // furthest level to 2, so every unchanged value below means something.
  Route f;
  f.store.SetInt("coins", 100);
  f.store.SetInt("level_current_reach", 1);
  f.Build(2, 3, 1, 500);
  GameObject* crashDialog = f.Child(f.engine.Find("Scene/Hud"), "Crash");
  f.ui->crash_dialog = crashDialog;
  GameObject* truck = f.engine.CreateObject("Truck");
  truck->tag = "Player";
  std::vector<CheckpointTrigger*> gates;
  for (GameObject* p : f.points) {
    gates.push_back(p->AddComponent<CheckpointTrigger>());
    gates.back()->CheckpointController = f.route;
  }
  // Arrive() is called directly, so this test needs no physics.
  gates[0]->Arrive(*truck);
  ASSERT_EQ(f.route->counter, 1);

  f.ui->CrashDialogShow();
  gates[1]->Arrive(*truck);
  EXPECT_EQ(f.route->counter, 1);
  // Type 0 means that no finish has taken place.
  EXPECT_EQ(f.route->trigger_type(), 0);
  EXPECT_FALSE(f.finishDialog->activeSelf());
  EXPECT_TRUE(crashDialog->activeSelf());
  // Still the crash dialog's scale; a finish would have set 0.05.
  EXPECT_FLOAT_EQ(f.engine.time().timeScale(), 0.1f);
  EXPECT_EQ(f.store.GetInt("coins", 0), 100);
  EXPECT_EQ(f.store.GetInt("level_1_awarded", 0), 0);
  EXPECT_EQ(f.store.GetInt("level_current_reach", 0), 1);
}

// The furthest level and the coins stop at the 32-bit limit on a first finish instead of wrapping
// (a reach that wrapped to -2147483648 would lock every level).
TEST(Checkpoints, AFinishAtTheCounterLimitsStopsThere) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  Route f;
  // Only 10 coins fit below the limit, so the bonus of 500 must be cut short there.
  f.store.SetInt("coins", kMax - 10);
  f.store.SetInt("level_current_reach", kMax);
  f.Build(1, 3, 1, 500);
  f.PassAll();
  EXPECT_TRUE(f.finishDialog->activeSelf());
  EXPECT_EQ(f.store.GetInt("level_current_reach", 0), kMax);
  EXPECT_EQ(f.store.GetInt("coins", 0), kMax);
  // The level still counts as awarded even though part of the bonus was lost to the limit.
  EXPECT_EQ(f.store.GetInt("level_1_awarded", 0), 1);
}
