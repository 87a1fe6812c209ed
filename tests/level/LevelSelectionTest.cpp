/*
 * Builds a small sleeping scene of level roots and two terrains, puts a chosen index in the
 * in-memory profile, then wakes the scene and checks which roots and which terrain are left
 * active. The order matters: Build first, then the stored index, then Start, because waking the
 * scene is what sets the component to work on them. One test checks the log order, the other walks
 * a table of indexes around the terrain boundary and past both ends of the range.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/LevelSelection.h"
#include "platform/core/Log.h"

using namespace hw;
using namespace hw::test;

namespace {

struct Levels : LevelFixture {
  LevelSelection* selection = nullptr;
  GameObject *terrain1 = nullptr, *terrain2 = nullptr;
  std::vector<GameObject*> roots;

  // The roots start inactive and both terrains active, so a root found on was switched on by the
  // component, and the terrain found off was switched off by it.
  void Build(int levelCount) {
    GameObject* scene = Holder("Scene");
    terrain1 = Child(scene, "Terrain1");
    terrain2 = Child(scene, "Terrain2");
    for (int i = 0; i < levelCount; ++i) roots.push_back(Child(scene, "Level" + std::to_string(i), false));
    selection = scene->AddComponent<LevelSelection>();
    selection->terrain1 = terrain1;
    selection->terrain2 = terrain2;
    for (auto* r : roots) selection->levels.emplace_back(r);
  }
  void Start() { engine.Find("Scene")->SetActive(true); }
};

}  // namespace

TEST(LevelSelection, ActivatesOnlyTheSelectedRootAndLogsEveryRootInOrder) {
  Levels f;
  f.Build(3);
  f.store.SetInt("selected_level", 1);
  LogCapture log;
  f.Start();
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"level 0 deactivated", "level 1 activated", "level 2 deactivated"}));
  EXPECT_FALSE(f.roots[0]->activeSelf());
  EXPECT_TRUE(f.roots[1]->activeSelf());
  EXPECT_FALSE(f.roots[2]->activeSelf());
}

TEST(LevelSelection, TerrainFollowsTheLevelRangeAndAnIndexPastTheEndFallsBackToZero) {
  struct Case {
    int levels, stored, expectedLevel;
    bool terrain2;
  } cases[] = {
      {14, 11, 11, false}, {14, 12, 12, true}, {14, 13, 13, true},
      {14, 14, 0, false},  // as the next-level button leaves it on the last level
      {3, 99, 0, false},   {3, -1, 0, false},  // a negative index is out of range too
  };
  for (auto& c : cases) {
    Levels f;
    f.Build(c.levels);
    f.store.SetInt("selected_level", c.stored);
    // A start logs a line for every root, so stderr is muted for that call alone and restored
    // before the checks.
    Debug::SetStderr(false);
    f.Start();
    Debug::SetStderr(true);
    // The fallback must be written back to the profile, not just applied. The default of -5
    // matches no expected level, so a missing key cannot pass as level 0.
    EXPECT_EQ(f.store.GetInt("selected_level", -5), c.expectedLevel) << c.stored;
    EXPECT_EQ(f.terrain2->activeSelf(), c.terrain2) << c.stored;
    EXPECT_EQ(f.terrain1->activeSelf(), !c.terrain2) << c.stored;
    for (int i = 0; i < c.levels; ++i) EXPECT_EQ(f.roots[static_cast<size_t>(i)]->activeSelf(), i == c.expectedLevel);
  }
}
