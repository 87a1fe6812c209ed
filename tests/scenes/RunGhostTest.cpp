// The ghost of a level's best run: a see-through copy of the truck's meshes, with nothing the run
// can meet (no body, no collider, no tag), that follows the best run's poses, also those of a run
// recorded by another version, and that changes nothing of the player's run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "RecordedRun.h"
#include "SceneHarness.h"
#include "app/ReplayRunner.h"
#include "level/CheckpointController.h"
#include "level/RunFile.h"
#include "level/RunGhost.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/MemoryProfileStore.h"

using namespace hw;
using hw::test::SceneHarness;

namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path path = fs::temp_directory_path() / ("haulway-ghost-" + std::to_string(::getpid()));
  Folder() { fs::remove_all(path); }
  ~Folder() { fs::remove_all(path); }
};

RunRecording AutopilotRun() { return test::RecordAutopilotRun(0, 0, 30); }

}  // namespace

TEST(RunGhost, FollowsTheBestRunOfAnotherVersionWithNothingToMeet) {
  Debug::SetStderr(false);
  Folder runs;
  RunRecording best = AutopilotRun();
  best.version = "0.0-older";
  std::string error;
  ASSERT_TRUE(WriteRunFile(BestRunFile(runs.path, 0), best, error)) << error;
  // Refused for a replay, naming both versions...
  const std::string refusal = ReplayRefusal(best, "level_0_best.hwrun");
  EXPECT_TRUE(refusal.starts_with("cannot replay level_0_best.hwrun: it was recorded by version 0.0-older, and this is "
                                  "version " + std::string(kVersion)))
      << refusal;
  RunRecording ours = best;
  ours.version = kVersion;
  EXPECT_EQ(ReplayRefusal(ours, "x"), "");

  // ...while its ghost plays.
  SceneHarness g;
  g.store.SetInt("selected_level", 0);
  g.store.SetInt("tutorial_0", 1);
  RunGhost ghosts(g.engine, runs.path);
  g.Load("Scene");
  g.engine.RunFrames(1);
  GameObject* ghost = ghosts.ghost();
  ASSERT_NE(ghost, nullptr) << ghosts.problem();
  EXPECT_EQ(ghost->tag, "Untagged");
  EXPECT_TRUE(ghost->GetComponentsInChildren<Rigidbody>(true).empty());
  EXPECT_TRUE(ghost->GetComponentsInChildren<Collider>(true).empty());
  auto meshes = ghost->GetComponentsInChildren<MeshRenderer>(true);
  ASSERT_FALSE(meshes.empty());
  for (MeshRenderer* m : meshes) {
    EXPECT_TRUE(m->transparent);
    EXPECT_LE(m->color.a, RunGhost::kAlpha);
  }
  // Where the best run was when as many steps have run.
  g.engine.RunFrames(120);
  const int32_t steps = CheckpointController::instance(g.engine)->run_steps();
  const RunPose* at = nullptr;
  for (const RunPose& p : best.poses)
    if (p.step == steps) at = &p;
  ASSERT_NE(at, nullptr) << "a pose is kept every 10 steps; " << steps << " steps have run";
  EXPECT_NEAR(ghost->transform().position().x, at->position[0], 1e-4f);
  EXPECT_NEAR(ghost->transform().position().z, at->position[2], 1e-4f);

  // Switched off in the settings: no ghost.
  g.store.SetInt("haulway_ghost_hidden", 1);
  g.Load("Scene");
  g.engine.RunFrames(1);
  EXPECT_EQ(ghosts.ghost(), nullptr);
  Debug::SetStderr(true);
}

// The same recorded run, replayed with its own ghost alongside, is still the same run.
TEST(RunGhost, ChangesNothingOfTheRun) {
  Debug::SetStderr(false);
  Folder runs;
  RunRecording run = AutopilotRun();
  std::string error;
  ASSERT_TRUE(WriteRunFile(BestRunFile(runs.path, 0), run, error)) << error;
  SceneHarness g;
  RunGhost ghosts(g.engine, runs.path);
  MemoryProfileStore scratch;
  RunComparison c = ReplayRecording(g.engine, *g.engine.simulatedClock(), run, scratch, false);
  EXPECT_NE(ghosts.ghost(), nullptr) << ghosts.problem();
  EXPECT_TRUE(c.same) << c.difference;
  EXPECT_EQ(c.poseMm, 0.0);
  Debug::SetStderr(true);
}
