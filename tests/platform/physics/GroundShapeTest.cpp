// The ground's short cuts. A ray inside one cell strikes what Bullet's own heightfield ray test
// strikes: the same triangle at the same point, over a bumpy field, for steep and slanted rays;
// and the short cut steps aside (tests nothing) for a ray that crosses into another cell. A box
// clears the ground only above every sample under it; and a body still lands on the ground, rests
// there and lands again when lifted, with its pair skipped while it is clear.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/GroundShape.h"

using hw::physics_detail::GroundShape;

namespace {

struct Closest : btTriangleRaycastCallback {
  Closest(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
  btScalar reportHit(const btVector3& n, btScalar fraction, int part, int triangle) override {
    hit = true;
    normal = n;
    index = part * 100000 + triangle;
    return fraction;
  }
  bool hit = false;
  btVector3 normal{0, 0, 0};
  int index = -1;
};

}  // namespace

TEST(GroundShape, ARayInsideOneCellStrikesWhatBulletsOwnTestStrikes) {
  const int n = 9;
  std::mt19937 rng(21);
  std::uniform_real_distribution<float> bump(0.f, 3.f);
  std::vector<float> heights(n * n);
  for (float& h : heights) h = bump(rng);
  GroundShape shape(n, n, heights.data(), 1.f, 0.f, 3.f, 1, PHY_FLOAT, false);
  shape.setLocalScaling(btVector3(4.f, 1.f, 4.f));
  shape.buildAccelerator();

  std::uniform_real_distribution<float> across(-15.f, 15.f), lean(-0.3f, 0.3f);
  int tested = 0, declined = 0;
  for (int i = 0; i < 400; ++i) {
    btVector3 from(across(rng), 5.f, across(rng));
    btVector3 to = from + btVector3(lean(rng), -7.f, lean(rng)) * (i % 2 ? 1.f : 0.3f);
    Closest fast(from, to), bullet(from, to);
    shape.performRaycast(&bullet, from, to);
    if (!shape.RaycastWithinOneCell(fast, from, to)) {
      ++declined;
      continue;
    }
    ++tested;
    ASSERT_EQ(fast.hit, bullet.hit) << i;
    EXPECT_EQ(fast.index, bullet.index) << i;
    EXPECT_FLOAT_EQ(fast.m_hitFraction, bullet.m_hitFraction) << i;
  }
  EXPECT_GT(tested, 300);
  EXPECT_GT(declined, 0);
}

TEST(GroundShape, ABoxClearsTheGroundOnlyAboveEverySampleUnderIt) {
  // 3 x 3 samples 10 m apart, all at 0 but the middle one at 4 (local heights run -2..2).
  std::vector<float> heights = {0, 0, 0, 0, 4, 0, 0, 0, 0};
  GroundShape shape(3, 3, heights.data(), 1.f, 0.f, 4.f, 1, PHY_FLOAT, false);
  shape.setLocalScaling(btVector3(10.f, 1.f, 10.f));
  struct Case {
    const char* what;
    btVector3 min, max;
    bool clears;
  } cases[] = {
      {"over the peak, above it", {-1, 2.2f, -1}, {1, 3, 1}, true},
      {"over the peak, under its top", {-1, 1.5f, -1}, {1, 3, 1}, false},
      {"within the margin of the top", {-1, 2.02f, -1}, {1, 3, 1}, false},
      {"in a corner cell, above the low corner but under the peak", {-9, -1, -9}, {-8, 0, -8}, false},
      {"off the grid", {30, -5, 30}, {31, -4, 31}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(shape.Clears(c.min, c.max, 0.05f), c.clears) << c.what;
}

namespace hw::test {

class GroundLanding : public PhysicsFixture {};

TEST_F(GroundLanding, ABodyLandsRestsAndLandsAgainWhenLifted) {
  GameObject* land = engine.CreateObject("Land");
  land->transform().SetPosition({-20, 0, -20});
  auto* terrain = land->AddComponent<TerrainCollider>();
  terrain->size = {40, 4, 40};
  terrain->SetHeights(3, {0, 0, 0, 0.5f, 0.5f, 0.5f, 1, 1, 1});  // rising 4 m over 40 m along Z
  GameObject* crate = Box("Crate", {0, 4, 0}, {1, 1, 1});
  Body(crate, 50.f);
  Steps(150);
  EXPECT_NEAR(crate->transform().position().y, 2.f + 0.5f, 0.1f) << "resting on the slope";
  crate->transform().SetPosition({0, 6, 0});
  Steps(150);
  EXPECT_NEAR(crate->transform().position().y, 2.f + 0.5f, 0.1f) << "landed again";
}

}  // namespace hw::test

namespace hw::test {

class FixedInPlace : public PhysicsFixture {};

// The world follows a static collider that game code moves, unless it is fixed in place (the
// ground, scenery): then it stays where it joined the world, and costs no look each step.
TEST_F(FixedInPlace, AMovedStaticColliderIsFollowedUnlessItIsFixedInPlace) {
  for (bool fixed : {false, true}) {
    GameObject* wall = Box(fixed ? "Fixed" : "Free", {0, 0.5f, 0}, {1, 1, 1});
    wall->GetComponent<BoxCollider>()->fixedInPlace = fixed;
    Steps(1);
    wall->transform().SetPosition({5, 0.5f, 0});
    Steps(1);
    EXPECT_EQ(Physics::Raycast(engine, {5, 10, 0}, {0, -1, 0}, 20.f), !fixed) << (fixed ? "fixed" : "free");
    EXPECT_EQ(Physics::Raycast(engine, {0, 10, 0}, {0, -1, 0}, 20.f), fixed) << (fixed ? "fixed" : "free");
    engine.Destroy(wall);
    Steps(1);
  }
}

}  // namespace hw::test
