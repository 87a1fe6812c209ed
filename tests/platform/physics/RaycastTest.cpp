/*
 * Casts rays into small scenes and checks which collider and object are reported, and where. Tests
 * go through Cast, which writes to the fixture's hit, so the record must be read or copied before
 * the next cast. New boxes and layer changes count for the very next ray, while a moved transform
 * is seen only after a physics step. Near the end of the plain ray tests, a tap test feeds pointer
 * input through the engine and lets the physics world cast the ray itself.
 */
#include "PhysicsFixture.h"
#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"

namespace hw::test {
namespace {

class RaycastTest : public PhysicsFixture {
 protected:
  RaycastHit hit;
  // The default mask leaves out the Ignore Raycast layer; tests about layers pass a mask of their
  // own, where bit n stands for layer n.
  bool Cast(Vec3 from, Vec3 dir, float dist = 100.f, unsigned mask = Layers::kDefaultRaycastMask) {
    return Physics::Raycast(engine, from, dir, hit, dist, mask);
  }
};

TEST_F(RaycastTest, ReportsTheNearestHitWithPointNormalAndDistance) {
  // The far box is made first, so a result that followed the order of creation and not the
  // distance would fail.
  Box("Far", {10, 0, 0}, {1, 1, 1});
  GameObject* near = Box("Near", {5, 0, 0}, {1, 1, 1});
  ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}));
  EXPECT_EQ(hit.collider, near->GetComponent<Collider>());
  EXPECT_EQ(hit.gameObject(), near);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
  // The near box spans 4.5 to 5.5, so a ray of 4.4 ends just before its face.
  EXPECT_FALSE(Cast({0, 0, 0}, {1, 0, 0}, 4.4f)) << "too short";
  EXPECT_FALSE(hit) << "a miss empties the record";
  EXPECT_FALSE(Cast({0, 0, 0}, {-1, 0, 0}));
}

TEST_F(RaycastTest, LayerMaskSkipsWhatItLeavesOut) {
  GameObject* near = Box("Near", {5, 0, 0}, {1, 1, 1});
  GameObject* far = Box("Far", {10, 0, 0}, {1, 1, 1});
  near->SetLayer(8);  // picked up at once
  // All bits except 8, so the ray passes through the near box and reports the one behind it.
  ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}, 100.f, ~(1u << 8)));
  EXPECT_EQ(hit.gameObject(), far);
  ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}, 100.f, 1u << 8));
  EXPECT_EQ(hit.gameObject(), near);

  far->SetLayer(Layers::kIgnoreRaycast);
  // Starts at x = 6, past the near box, so only the far box lies ahead and a miss can only come
  // from its layer.
  EXPECT_FALSE(Cast({6, 0, 0}, {1, 0, 0})) << "the default mask leaves out Ignore Raycast";
}

TEST_F(RaycastTest, TriggersAreStruckAsTheWorldSettingSays) {
  GameObject* zone = Box("Zone", {5, 0, 0}, {1, 1, 1});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  zone->GetComponent<Collider>()->RefreshShape();
  GameObject* wall = Box("Wall", {10, 0, 0}, {1, 1, 1});
  physics.queriesHitTriggers = true;
  ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}));
  EXPECT_EQ(hit.gameObject(), zone);
  // The same setting as the field written above, this time changed through the static function; it
  // holds from the next ray on.
  Physics::SetQueriesHitTriggers(engine, false);
  ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}));
  EXPECT_EQ(hit.gameObject(), wall);
}

TEST_F(RaycastTest, TheStruckObjectIsTheBodysObjectElseTheCollidersOwn) {
  GameObject* truck = engine.CreateObject("Truck");
  truck->tag = "Player";
  Body(truck)->useGravity = false;
  GameObject* cab = Box("Cab", {5, 0, 0}, {1, 1, 1}, truck);
  ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}));
  EXPECT_EQ(hit.collider->gameObject(), cab);
  // The collider struck belongs to the cab, but the hit's object is the truck that carries the
  // body. That is how a tag set only on the truck is found from a hit on one of its parts.
  EXPECT_EQ(hit.gameObject(), truck);
  EXPECT_EQ(hit.rigidbody, truck->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.gameObject()->tag, "Player");
}

TEST_F(RaycastTest, ABlockerInBetweenHidesWhatIsBehindAndTheRayIgnoresWhatItStartsIn) {
  GameObject* self = Box("Self", {0, 0, 0}, {2, 2, 2});
  GameObject* player = Box("Player", {5, 0, 0}, {1, 1, 1});
  ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}));
  EXPECT_EQ(hit.gameObject(), player) << "the collider the ray starts in is not struck";
  // Its near face is at 2.9, in front of the player's at 4.5.
  GameObject* blocker = Box("Blocker", {3, 0, 0}, {0.2f, 3, 3});
  ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}));
  EXPECT_EQ(hit.gameObject(), blocker);
  (void)self;
}

TEST_F(RaycastTest, MovedObjectsAreSeenAfterTheNextStep) {
  GameObject* box = Box("Box", {5, 0, 0}, {1, 1, 1});
  box->transform().SetPosition({0, 0, 5});
  // Setting the transform alone does not move the collider in the physics world; the step carries
  // it over. The second cast shows that nothing stays behind at the old place.
  Steps(1);
  ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}));
  EXPECT_EQ(hit.gameObject(), box);
  EXPECT_FALSE(Cast({0, 0, 0}, {1, 0, 0}));
}

TEST_F(RaycastTest, HitsMeshAndTerrain) {
  GameObject* ramp = engine.CreateObject("Ramp");
  auto* mesh = ramp->AddComponent<MeshCollider>();
  // Two triangles form a flat square at y = 1 and share the diagonal from (-5, -5) to (5, 5). The
  // ray at x = z = 0 comes down right on that shared edge, so a gap between the triangles would
  // show.
  mesh->SetMesh({{-5, 1, -5}, {5, 1, -5}, {5, 1, 5}, {-5, 1, 5}}, {0, 1, 2, 0, 2, 3});
  ASSERT_TRUE(Cast({0, 10, 0}, {0, -1, 0}));
  EXPECT_EQ(hit.gameObject(), ramp);
  EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);

  GameObject* land = engine.CreateObject("Land");
  land->transform().SetPosition({100, 0, 100});
  auto* terrain = land->AddComponent<TerrainCollider>();
  terrain->size = {10, 4, 10};
  // Nine samples in rows along X, one row for each Z, as fractions of the height of 4. In the
  // middle that gives 0.5 * 4 = 2; at 7.5 along Z, halfway between 0.5 and 1, it gives 0.75 * 4 =
  // 3.
  terrain->SetHeights(3, {0, 0, 0, 0.5f, 0.5f, 0.5f, 1, 1, 1});  // rising along Z
  ASSERT_TRUE(Cast({105, 20, 105}, {0, -1, 0}));
  EXPECT_EQ(hit.gameObject(), land);
  EXPECT_NEAR(hit.point.y, 2.f, 1e-3f);
  ASSERT_TRUE(Cast({102, 20, 107.5f}, {0, -1, 0}));
  EXPECT_NEAR(hit.point.y, 3.f, 1e-3f);
  // Takes the position relative to the terrain's own corner, so world (102, 107.5) becomes (2,
  // 7.5).
  EXPECT_NEAR(terrain->SampleHeight(2, 7.5f), 3.f, 1e-4f);
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

struct TapCounter : Component {
  int taps = 0;
  void OnMouseDown() override { ++taps; }
};

TEST_F(RaycastTest, ATapCastsTheCameraRayAndTheStruckColliderGetsOnMouseDown) {
  GameObject* crate = Box("Crate", {0, 0, 10}, {1, 1, 1});
  auto* counter = crate->AddComponent<TapCounter>();
  Vec2 seenPoint{-1.f};
  // The physics world has no camera here, so this function turns the pointer's position into a
  // ray. It records the point to show that the pointer arrives unchanged.
  physics.SetScreenRaySource([&](Vec2 p) -> std::optional<Ray> {
    seenPoint = p;
    if (p.x > 500) return Ray{{5, 0, 0}, {0, 0, 1}};  // off to the side: misses
    return Ray{{0, 0, 0}, {0, 0, 1}};
  });
  auto* input = engine.injectedInput();
  input->SetPointer({100, 200}, true);
  engine.RunFrames(1);
  EXPECT_EQ(counter->taps, 1);
  EXPECT_EQ(seenPoint, Vec2(100, 200));
  engine.RunFrames(1);  // held, not a new press
  EXPECT_EQ(counter->taps, 1);
  // The pointer is released first so that the press after it counts as a new one. At x = 600 the
  // ray starts at x = 5 and passes the crate, which reaches only to 0.5.
  input->SetPointer({600, 200}, false);
  engine.RunFrames(1);
  input->SetPointer({600, 200}, true);
  engine.RunFrames(1);
  EXPECT_EQ(counter->taps, 1);
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

TEST_F(RaycastTest, ARayFromInsideABodysColliderSkipsItToo) {
  GameObject* traffic = engine.CreateObject("Traffic");
  traffic->transform().SetPosition({0, 0, 0});
  Body(traffic)->isKinematic = true;
  Box("Cab", {0, 0.5f, 1}, {2, 2, 3}, traffic);   // off the body's origin: a compound child
  Box("Bed", {0, 0.5f, -1}, {2, 2, 2}, traffic);
  GameObject* player = Box("Player", {5, 0, 0}, {2, 2, 4});
  // The start lies inside Cab, one part of the compound. The ray must leave it unreported and
  // reach the player's face 4 units away, well within its length of 6.
  ASSERT_TRUE(Cast({0, 0.5f, 1}, {1, 0, 0}, 6.f));
  EXPECT_EQ(hit.gameObject(), player);
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

TEST_F(RaycastTest, AKeptRecordReadsEmptyOnceWhatItStruckIsDestroyed) {
  GameObject* box = Box("Box", {5, 0, 0}, {1, 1, 1});
  ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}));
  // The copy is taken while the box exists, so what is tested below is an old record and not the
  // result of a new cast.
  RaycastHit kept = hit;
  engine.Destroy(box);
  engine.RunFrames(1);  // gone, memory and all
  EXPECT_FALSE(kept);
  EXPECT_EQ(kept.gameObject(), nullptr);
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

// Rays look only at the colliders on their layers; moving a collider to another layer, on its
// own, as a body's part or as a trigger riding on a body, counts from the next ray on.
TEST_F(RaycastTest, ALayerChangeCountsFromTheNextRayForEveryKindOfCollider) {
  // The three ways a collider can take part in the world: by itself, as a part of a body, and as a
  // trigger on an object with a body.
  struct Case {
    const char* name;
    bool onBody, trigger;
  };
  const Case cases[] = {{"lone collider", false, false}, {"part of a body", true, false}, {"trigger on a body", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* holder = engine.CreateObject("Holder");
    if (c.onBody) {
      Body(holder)->isKinematic = true;
      // It lies 20 units below the ray, so it is never struck itself.
      Box("Anchor", {0, -20, 0}, {1, 1, 1}, holder);  // the body keeps a collider on the default layer
    }
    GameObject* box = Box("Box", {5, 0, 0}, {1, 1, 1}, holder);
    if (c.trigger) {
      box->GetComponent<BoxCollider>()->isTrigger = true;
      box->GetComponent<Collider>()->RefreshShape();
    }
    engine.RunFrames(1);
    ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}, 10.f, 1u));
    // Compares colliders because, in the cases with a body, the hit's object would be the holder
    // and not the box.
    EXPECT_EQ(hit.collider, box->GetComponent<Collider>());
    box->SetLayer(9);
    // No frame runs between the layer change and this cast, so the change has to take effect by
    // itself.
    EXPECT_FALSE(Cast({0, 0, 0}, {1, 0, 0}, 10.f, 1u)) << "no longer on the default layer";
    ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}, 10.f, 1u << 9)) << "on its new layer at once";
    EXPECT_EQ(hit.collider, box->GetComponent<Collider>());
    box->SetLayer(0);
    EXPECT_TRUE(Cast({0, 0, 0}, {1, 0, 0}, 10.f, 1u)) << "and back";
    EXPECT_FALSE(Cast({0, 0, 0}, {1, 0, 0}, 10.f, 1u << 9));
    // Clears the scene, and the frame completes the removal, so the next case's ray meets only its
    // own box.
    engine.Destroy(holder);
    engine.RunFrames(1);
  }
}

// A body whose parts lie on two layers is struck on either, each ray by the part on its own layer.
TEST_F(RaycastTest, ABodyWithPartsOnTwoLayersIsStruckOnEachByThatLayersPart) {
  GameObject* truck = engine.CreateObject("Truck");
  Body(truck)->isKinematic = true;
  GameObject* cab = Box("Cab", {5, 0, 0}, {1, 1, 1}, truck);
  GameObject* bed = Box("Bed", {8, 0, 0}, {1, 1, 1}, truck);
  bed->SetLayer(8);
  engine.RunFrames(1);
  // The cab at 5 stands in front of the bed at 8 on the same line. The ray has to pass through a
  // part of the very body it then strikes, since only the bed is on layer 8.
  ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}, 20.f, 1u << 8));
  EXPECT_EQ(hit.collider, bed->GetComponent<Collider>());
  ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}, 20.f, 1u));
  EXPECT_EQ(hit.collider, cab->GetComponent<Collider>());
  // Neither part is on layer 9, so the body as a whole must not be struck either.
  EXPECT_FALSE(Cast({0, 0, 0}, {1, 0, 0}, 20.f, 1u << 9));
}

}  // namespace
}  // namespace hw::test
