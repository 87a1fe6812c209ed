// Copies of one shape merged tile by tile: one mesh per tile holding every copy there, turned and
// sized as given, and for a solid batch one collider per tile that a ray meets on each copy's box.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshRenderer.h"
#include "scenery/SceneryBatch.h"

using namespace hw;

namespace {

struct Batch {
  Engine engine;
  PhysicsWorld physics{engine};
  GameObject* object = nullptr;

  explicit Batch(bool solid) {
    object = engine.CreateObject("Walls");
    object->SetActive(false);
    auto* b = object->AddComponent<SceneryBatch>();
    b->mesh = "box";
    b->tile = 50.f;
    b->solidTile = 24.f;
    // Two walls in the tile at the origin, one 100 m off; the second turned a quarter round.
    b->places = {{0, 1, 0}, {10, 1, 10}, {100, 2, 0}};  // the first two share their 24 m square too
    b->turns = {{0, 0}, {90, 0}};
    b->sizes = {{4, 2, 1}};
    b->solid = solid;
    object->SetActive(true);
  }
  bool Down(float x, float z, float& y) {
    RaycastHit hit;
    if (!Physics::Raycast(engine, {x, 50.f, z}, {0.f, -1.f, 0.f}, hit, 100.f)) return false;
    y = hit.point.y;
    return true;
  }
};

}  // namespace

TEST(SceneryBatch, MergesTheCopiesOfEachTileIntoOneMeshAndOneCollider) {
  Batch b(true);
  // Two mesh tiles (50 m), then two collider squares (24 m).
  ASSERT_EQ(b.object->children().size(), 4u);
  size_t boxVertices = GetMesh("box", b.engine.assets())->positions.size();
  size_t copies[2] = {2, 1};
  for (size_t t = 0; t < 2; ++t) {
    GameObject* tile = b.object->children()[t].get();
    auto* drawn = tile->GetComponent<MeshRenderer>();
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(drawn->meshData(), nullptr);
    EXPECT_EQ(drawn->meshData()->positions.size(), copies[t] * boxVertices);
  }
  for (size_t t = 2; t < 4; ++t) {
    auto* solid = b.object->children()[t]->GetComponent<MeshCollider>();
    ASSERT_NE(solid, nullptr);
    EXPECT_TRUE(solid->fixedInPlace);
  }
  struct Case {
    const char* what;
    float x, z;
    bool hits;
    float top;
  } cases[] = {
      {"the first wall, 1.5 m along its length", 1.5f, 0.f, true, 2.f},
      {"the first wall, past its end", 2.5f, 0.f, false, 0.f},
      {"the turned wall runs along Z", 10.f, 11.5f, true, 2.f},
      {"and is thin across X", 11.5f, 10.f, false, 0.f},
      {"the far wall, the size carried on", 101.5f, 0.f, true, 3.f},
  };
  for (const Case& c : cases) {
    float y = 0.f;
    EXPECT_EQ(b.Down(c.x, c.z, y), c.hits) << c.what;
    if (c.hits) {
      EXPECT_NEAR(y, c.top, 1e-3f) << c.what;
    }
  }
}

TEST(SceneryBatch, ABatchThatIsNotSolidHasNoCollider) {
  Batch b(false);
  EXPECT_EQ(b.object->children().size(), 2u);
  for (auto& tile : b.object->children()) EXPECT_EQ(tile->GetComponent<MeshCollider>(), nullptr);
  float y = 0.f;
  EXPECT_FALSE(b.Down(0.f, 0.f, y));
}
