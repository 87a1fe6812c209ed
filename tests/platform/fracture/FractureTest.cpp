/*
 * Shatters a crate in a live engine with physics and checks the pieces by position, count and
 * lifetime. The fixture builds the ground and the crate and runs one frame, then each test calls
 * Shatter and lets simulated time pass. Shatter returns the pieces directly, while the fixture's
 * counter looks for them by name among the engine's root objects, which shows when they have been
 * cleared away.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fracture/Fracture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hw::test {
namespace {

class FractureTest : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld physics{engine};
  Fracture* fracture = engine.CreateObject("Fracture")->AddComponent<Fracture>();
  GameObject* crate = nullptr;

  void SetUp() override {
    GameObject* ground = engine.CreateObject("Ground");
    // The ground is 1 thick and centred at -0.5, so its top lies at 0. The crate, 2 high and
    // centred at 1, rests exactly on it.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
    // The size is written after the component was added, so the shape has to be refreshed to
    // match.
    ground->GetComponent<BoxCollider>()->RefreshShape();
    crate = engine.CreateObject("Crate");
    crate->transform().SetPosition({0, 1, 0});
    crate->AddComponent<BoxCollider>()->size = {2, 2, 2};
    crate->GetComponent<BoxCollider>()->RefreshShape();
    engine.RunFrames(1);
  }
  int Fragments() const {
    int n = 0;
    // Destroyed objects may still be listed among the roots, so only living ones are counted.
    for (auto& r : engine.roots()) n += r->IsAlive() && r->name == "Fragment";
    return n;
  }
};

TEST_F(FractureTest, ReplacesTheObjectByPiecesThatFlyApartAndClearAway) {
  Ref<GameObject> original(crate);
  auto pieces = fracture->Shatter(crate);
  ASSERT_EQ(pieces.size(), 8u);
  EXPECT_FALSE(original) << "the object is gone at once";
  for (GameObject* p : pieces) {
    // Two pieces per axis cut the 2-wide crate into cells 1 wide, with centres 0.5 from the middle
    // on each axis: sqrt(3) * 0.5, about 0.866.
    EXPECT_NEAR(glm::distance(p->transform().position(), Vec3(0, 1, 0)), std::sqrt(3.f) * 0.5f, 1e-3f);
    EXPECT_NE(p->GetComponent<Rigidbody>(), nullptr);
  }
  engine.RunFor(0.3);
  float spread = 0.f;
  for (GameObject* p : pieces) spread += std::abs(p->transform().position().x) + std::abs(p->transform().position().z);
  // Each piece starts with |x| + |z| = 1, so an average above 1.5 takes outward movement.
  EXPECT_GT(spread / 8.f, 1.5f) << "flew apart";
  EXPECT_EQ(Fragments(), 8);
  // 0.3 s have already passed, so another full lifetime goes beyond the end of every piece.
  engine.RunFor(fracture->fragmentLifetime);
  EXPECT_EQ(Fragments(), 0);
}

TEST_F(FractureTest, PiecesAreCopiesOfTheTemplateScaledToTheirCell) {
  GameObject* cube = engine.CreateObject("Cube");
  cube->tag = "debris";
  cube->SetActive(false);
  fracture->fragmentTemplate = Ref<GameObject>(cube);
  fracture->piecesPerAxis = 3;
  auto pieces = fracture->Shatter(crate);
  ASSERT_EQ(pieces.size(), 27u);
  // The template is inactive, so Shatter has to activate the copies.
  EXPECT_TRUE(pieces[0]->ActiveInHierarchy());
  EXPECT_NEAR(pieces[0]->transform().localScale().x, 2.f / 3.f, 1e-5f);
  EXPECT_NE(pieces[0], cube);
}

TEST_F(FractureTest, AMissingOrDestroyedObjectShattersToNothing) {
  EXPECT_TRUE(fracture->Shatter(nullptr).empty());
  engine.Destroy(crate);
  // No frame has run since Destroy, so Shatter must already treat the crate as gone.
  EXPECT_TRUE(fracture->Shatter(crate).empty());
  engine.RunFrames(1);
  EXPECT_EQ(Fragments(), 0);
}

}  // namespace
}  // namespace hw::test
