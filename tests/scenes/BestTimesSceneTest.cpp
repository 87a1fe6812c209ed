// A level's best time is kept with its finish, in the finish's one saved change: a refused save
// keeps neither the bonus nor the time. The finish dialog tells a record from a slower run, and the
// level page shows the best under the level's button.
#include <gtest/gtest.h>

#include <string>

#include "SceneHarness.h"
#include "level/CheckpointController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

using namespace hw;
using hw::test::SceneHarness;

namespace {

struct Level : SceneHarness {
  Level() {
    store.SetInt("selected_level", 0);
    store.SetInt("selected_vehicle", 0);
    store.SetInt("vehicle_0_unlocked", 1);
    store.SetInt("tutorial_0", 1);
  }
  // Plays level 1 by putting the truck on each checkpoint in turn, as the level tests drive.
  CheckpointController& Finish() {
    Load("Scene");
    engine.RunFrames(30);
    CheckpointController* route = CheckpointController::instance(engine);
    GameObject* truck = engine.Find("Vehicles/Truck0");
    for (const Ref<GameObject>& checkpoint : route->checkpoints()) {
      truck->transform().SetPosition(checkpoint->transform().position() + Vec3(0, 0.2f, 0));
      truck->transform().SetRotation(checkpoint->transform().rotation());
      if (auto* rb = truck->GetComponent<Rigidbody>()) rb->SetVelocity(Vec3(0.f));
      engine.RunFrames(3);
    }
    engine.RunFrames(1);
    return *route;
  }
  std::string Line(const char* path) { return engine.Find(path)->GetComponent<Text>()->text; }
};

}  // namespace

TEST(BestTimes, ARefusedFinishKeepsNeitherTheBonusNorTheTime) {
  Debug::SetStderr(false);
  Level g;
  g.store.RefuseSaves(SaveProblem::DiskFull);
  CheckpointController& route = g.Finish();
  ASSERT_NE(route.trigger_type(), 0) << "the level did not finish";
  EXPECT_EQ(g.store.GetInt("level_0_awarded", 0), 0);
  EXPECT_EQ(g.store.GetInt("haulway_level_0_best_ms", 0), 0);
  EXPECT_EQ(g.store.GetInt("haulway_level_0_medal", 0), 0);
  EXPECT_EQ(g.store.GetInt("coins", 0), 0);
  EXPECT_EQ(g.Line("HUD/FinishDialog/Record"), "") << "a time shown that was not kept";
  Debug::SetStderr(true);
}

TEST(BestTimes, TheFinishDialogTellsARecordAndTheLevelPageShowsTheBest) {
  Debug::SetStderr(false);
  Level g;
  CheckpointController& first = g.Finish();
  const int32_t best = g.store.GetInt("haulway_level_0_best_ms", 0);
  EXPECT_EQ(best, first.finish_record().timeMs);
  EXPECT_GT(best, 0);
  EXPECT_EQ(g.store.GetInt("haulway_level_0_medal", 0), 3) << "faster than the autopilot's gold";
  EXPECT_EQ(g.store.GetInt("level_0_awarded", 0), 1);
  const std::string line = g.Line("HUD/FinishDialog/Record");
  EXPECT_TRUE(line.starts_with("New record! Best 0:0")) << line;
  EXPECT_TRUE(line.ends_with("Gold")) << line;

  // A slower run keeps the best, and says so.
  g.store.SetInt("haulway_level_0_best_ms", 100);
  g.Finish();
  EXPECT_EQ(g.store.GetInt("haulway_level_0_best_ms", 0), 100);
  EXPECT_EQ(g.Line("HUD/FinishDialog/Record"), "Best 0:00.1");

  g.Load("SelectLevel");
  g.engine.RunFrames(1);
  EXPECT_EQ(g.Line("LevelCanvas/Levels/Level1/Best"), "Best 0:00.1 \u00b7 Gold");
  EXPECT_EQ(g.Line("LevelCanvas/Levels/Level2/Best"), "") << "a level never finished shows no time";
  Debug::SetStderr(true);
}
