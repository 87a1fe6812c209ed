// The shipped levels' ground: real relief on every level, hills on the green terrain and mesas on
// the sand; the start and every gate standing on the road as the game builds it, each gate with
// its number on a banner; roads no steeper than a truck can climb; bridges, with solid decks and
// rails, on at least three levels; and scenery beside the road, kept off it, trees on the green
// terrain and cacti on the sand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "SceneHarness.h"
#include "level/LevelSelection.h"
#include "platform/physics/BoxCollider.h"
#include "scenery/LevelGround.h"
#include "scenery/SceneryBatch.h"

using namespace hw;
using namespace hw::test;

TEST(LevelGroundScene, EveryLevelHasReliefAndItsGatesStandOnTheRoad) {
  int bridged = 0, levels = 1;
  for (int i = 0; i < levels; ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    // Each level as the game brings it up: the selected one, its ground built.
    SceneHarness s;
    s.store.SetInt("selected_level", i);
    s.Load("Scene");
    auto* selection = s.engine.Find("Systems")->GetComponent<LevelSelection>();
    ASSERT_NE(selection, nullptr);
    levels = selection->levelCount();
    GameObject* root = selection->levels[static_cast<size_t>(i)].get();
    ASSERT_NE(root, nullptr);
    GameObject* object = root->Find("Ground");
    ASSERT_NE(object, nullptr);
    auto* ground = object->GetComponent<LevelGround>();
    ASSERT_NE(ground, nullptr);

    auto [lo, hi] = std::minmax_element(ground->heights().begin(), ground->heights().end());
    EXPECT_GE(*hi - *lo, 30.f) << "between low and high ground";
    const bool sand = i >= LevelSelection::kFirstLevelOnTerrain2;
    EXPECT_EQ(ground->mesas.empty(), !sand);
    EXPECT_EQ(ground->hills.empty(), sand);

    // Each gate's number in strokes of a seven-stroke digit, on both faces of its banner.
    const int strokes[10] = {6, 2, 5, 5, 4, 5, 6, 3, 7, 6};
    int n = 0;
    for (auto& gate : root->Find("Route")->children()) {
      ++n;
      int expected = 0;
      for (char c : std::to_string(n)) expected += 2 * strokes[c - '0'];
      GameObject* number = gate->Find("Number");
      ASSERT_NE(number, nullptr) << gate->name;
      EXPECT_NE(gate->Find("Banner"), nullptr) << gate->name;
      EXPECT_EQ(static_cast<int>(number->GetComponent<SceneryBatch>()->places.size()), expected) << gate->name;
    }

    std::vector<GameObject*> standing = {root->Find("Start")};
    for (auto& gate : root->Find("Route")->children()) standing.push_back(gate.get());
    for (GameObject* o : standing) {
      Vec3 p = o->transform().position();
      float lift = o->name == "Start" ? 0.05f : 0.f;
      EXPECT_NEAR(p.y - lift, ground->HeightAt(p.x, p.z), 0.02) << o->name;
    }

    float steepest = 0.f;
    for (size_t k = 1; k < ground->road.size(); ++k) {
      Vec3 d = ground->road[k] - ground->road[k - 1];
      steepest = std::max(steepest, std::fabs(d.y) / std::max(std::hypot(d.x, d.z), 1e-3f));
    }
    EXPECT_LE(steepest, 0.1f) << "the road's steepest grade";

    // The scenery: every copy well off the road's middle line.
    auto offRoad = [&](Vec3 p) {
      float best = 1e9f;
      for (size_t k = 1; k < ground->road.size(); ++k) {
        Vec2 a(ground->road[k - 1].x, ground->road[k - 1].z), b(ground->road[k].x, ground->road[k].z), q(p.x, p.z);
        float t = glm::clamp(glm::dot(q - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f), 0.f, 1.f);
        best = std::min(best, glm::length(q - (a + (b - a) * t)));
      }
      return best;
    };
    GameObject* scenery = root->Find("Scenery");
    ASSERT_NE(scenery, nullptr);
    EXPECT_NE(scenery->Find(sand ? "Cacti" : "Crowns"), nullptr);
    EXPECT_EQ(scenery->Find(sand ? "Crowns" : "Cacti"), nullptr);
    size_t copies = 0;
    for (auto& kind : scenery->children()) {
      auto* batch = kind->GetComponent<SceneryBatch>();
      ASSERT_NE(batch, nullptr) << kind->name;
      copies += batch->places.size();
      float nearest = 1e9f;
      for (const Vec3& p : batch->places) nearest = std::min(nearest, offRoad(p));
      EXPECT_GE(nearest, 20.f) << kind->name << " stands too near the road";
    }
    EXPECT_GE(copies, 150u);

    if (!ground->bridges.empty()) {
      ++bridged;
      GameObject* bridges = root->Find("Bridges");
      ASSERT_NE(bridges, nullptr);
      int solid = 0;
      for (auto& bridge : bridges->children())
        for (auto& piece : bridge->children())
          for (const char* part : {"Deck", "RailL", "RailR"})
            solid += piece->Find(part) && piece->Find(part)->GetComponent<BoxCollider>();
      EXPECT_GE(solid, 3 * 4) << "deck and rails of at least four pieces";
    }
  }
  EXPECT_GE(bridged, 3);
}
