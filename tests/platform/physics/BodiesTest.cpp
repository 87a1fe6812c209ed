/*
 * Puts rigid bodies through real physics steps in a headless engine and compares the poses and
 * velocities that come out with values worked out by hand. The fixture tests build objects with
 * Box and Body, change them between calls to Steps, and read the result from the transform or the
 * body; a step covers 0.02 s. RunAndHash instead builds its own engine and world on each call, so
 * that two runs start from the same state. One test passes simply by getting through its steps and
 * destructions.
 */
#include <cstring>

#include "PhysicsFixture.h"
#include "platform/core/TypeBuilder.h"

namespace hw::test {
namespace {

using BodiesTest = PhysicsFixture;

// The ground's top is at y = 0, so a crate one unit high rests with its centre at 0.5. The fall of
// 2.5 units takes about 0.7 s, and 150 steps are 3 s, which leaves time to settle.
TEST_F(BodiesTest, ABoxFallsAndRestsOnTheGround) {
  Ground();
  GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  Body(crate);
  Steps(150);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(glm::length(crate->GetComponent<Rigidbody>()->velocity()), 0.05f);
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

TEST_F(BodiesTest, KinematicBodiesFollowTheirObjectAndPushDynamicOnes) {
  Ground();
  GameObject* pusher = Box("Pusher", {-3, 0.5f, 0}, {1, 1, 1});
  Body(pusher, 1000.f)->isKinematic = true;
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Body(crate, 1.f);
  for (int i = 0; i < 100; ++i) {
    pusher->transform().Translate({0.05f, 0, 0}, Space::World);  // 3 units/s
    engine.RunFrames(1);
  }
  // 100 frames of 0.05 take the pusher from -3 to exactly 2, since a kinematic body goes where its
  // transform is put. Its front face is then at 2.5 and the crate's centre near 3, so the bound of
  // 2.4 below is a loose one.
  EXPECT_NEAR(pusher->transform().position().x, 2.f, 1e-4f);
  EXPECT_GT(crate->transform().position().x, 2.4f) << "pushed ahead of the pusher";
}

TEST_F(BodiesTest, ColliderMovesToANewBodyAndBackWhenTheBodyGoes) {
  GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
  auto* col = crate->GetComponent<Collider>();
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  auto* rb = Body(crate);
  EXPECT_EQ(col->attachedRigidbody(), rb);
  Steps(10);
  EXPECT_LT(crate->transform().position().y, 5.f);
  // Disabling the body is enough to release its collider, which then stays in the world as a
  // static one. The height must therefore match exactly afterwards, not just nearly.
  rb->SetEnabled(false);
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  float y = crate->transform().position().y;
  Steps(10);
  EXPECT_EQ(crate->transform().position().y, y) << "static again";
}

TEST_F(BodiesTest, ForceModesAndGravitySwitch) {
  GameObject* a = engine.CreateObject("A");
  auto* rb = Body(a, 2.f);
  rb->useGravity = false;
  Steps(1);
  // An impulse is divided by the mass, 2 / 2 = 1, while the velocity change below adds its 1
  // whatever the mass. Both show in velocity() at once; the force further down needs a step to
  // act.
  rb->AddForce({0, 0, 2}, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().z, 1.f, 1e-5f);
  rb->AddForce({0, 0, 1}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().z, 2.f, 1e-5f);
  rb->AddForce({0, 0, 100}, ForceMode::Force);  // 100 N on 2 kg for one 0.02 s step: +1 unit/s
  Steps(1);
  EXPECT_NEAR(rb->velocity().z, 3.f, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 0.f, 1e-6f);
  rb->useGravity = true;
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-4f);
}

TEST_F(BodiesTest, DragSlowsAsOneOverOnePlusDragTimesStep) {
  GameObject* a = engine.CreateObject("A");
  auto* rb = Body(a);
  rb->useGravity = false;
  rb->drag = 5.f;
  rb->SetVelocity({10, 0, 0});
  Steps(1);
  // 1 + 5 * 0.02 = 1.1, so 10 becomes about 9.09. The simpler 10 * (1 - 0.1) would give 9, which
  // the tolerance rejects.
  EXPECT_NEAR(rb->velocity().x, 10.f / 1.1f, 1e-4f);
}

TEST_F(BodiesTest, MoveRotationAndCentreOfMassKeepTheObjectPose) {
  GameObject* a = Box("A", {0, 2, 0}, {1, 1, 1});
  auto* rb = Body(a);
  rb->useGravity = false;
  // Moves the centre of mass to 2 - 0.25 = 1.75 while the object's origin must stay at 2. A pose
  // taken from the centre of mass without undoing the offset would show up here as a jump.
  rb->centerOfMass = {0, -0.25f, 0};
  Steps(1);
  EXPECT_NEAR(a->transform().position().y, 2.f, 1e-5f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 1.75f, 1e-5f);
  rb->MoveRotation(math::AngleAxis(90, math::kUp));
  Steps(1);
  EXPECT_NEAR(math::EulerAngles(a->transform().rotation()).y, 90.f, 1e-3f);
  EXPECT_NEAR(a->transform().position().y, 2.f, 1e-5f);
}

// The same scripted run twice gives bit-identical poses.
uint64_t RunAndHash() {
  Engine engine;
  PhysicsWorld physics(engine);
  GameObject* ground = engine.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {50, 1, 50};
  ground->GetComponent<BoxCollider>()->RefreshShape();
  std::vector<GameObject*> crates;
  for (int i = 0; i < 6; ++i) {
    GameObject* c = engine.CreateObject("Crate");
    // Each crate is shifted and tilted more than the one below, so the pile topples with many
    // contacts, where a difference in order would show. The last one starts at (1.5, 6.5, 1) with
    // a tilt of 50 degrees.
    c->transform().SetPosition({0.3f * static_cast<float>(i), 1.f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i)});
    c->transform().SetEulerAngles({10.f * static_cast<float>(i), 5.f, 0});
    c->AddComponent<BoxCollider>();
    c->AddComponent<Rigidbody>()->SetAngularVelocity({0.1f, 0.2f, 0.3f});
    crates.push_back(c);
  }
  engine.RunFrames(240);
  uint64_t h = 1469598103934665603ull;
  for (GameObject* c : crates) {
    Vec3 p = c->transform().position();
    Quat q = c->transform().rotation();
    float v[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    for (float f : v) {
      uint32_t bits;
      // Takes the float's raw bits, so even a difference in the last bit, or between 0 and -0,
      // changes the hash.
      std::memcpy(&bits, &f, 4);
      h = (h ^ bits) * 1099511628211ull;
    }
  }
  return h;
}

// Compares two runs with each other and not with a stored number, which could differ between
// compilers or processors.
TEST(BodiesDeterminism, TheSameRunTwiceGivesTheSameTransforms) { EXPECT_EQ(RunAndHash(), RunAndHash()); }

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

TEST_F(BodiesTest, AMeshOnABodyIsIgnoredAndOutlivesTheBodySafely) {
  GameObject* o = engine.CreateObject("Odd");
  auto* rb = Body(o);
  auto* mesh = o->AddComponent<MeshCollider>();
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
  auto* bad = engine.CreateObject("Bad")->AddComponent<MeshCollider>();
  bad->SetMesh({{0, 0, 0}}, {0, 1, 2});  // indices outside the vertices: logged, not used
  Steps(2);
  // The body goes first while its object and the mesh collider stay. The steps between the
  // removals let the physics world run with each state in turn.
  engine.Destroy(rb);
  Steps(2);
  engine.Destroy(o);
  engine.Destroy(bad->gameObject());
  Steps(2);
  SUCCEED();
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

// What the scene file and the automation's "field" command see as "velocity" is the body's
// velocity in the world now, not the last value written to it.
TEST_F(BodiesTest, TheVelocityFieldIsTheLiveVelocity) {
  TypeRegistry types;
  types.Register<Rigidbody>("Rigidbody");
  const FieldInfo* field = types.Find("Rigidbody")->FindField("velocity");
  ASSERT_NE(field, nullptr);
  GameObject* ball = engine.CreateObject("Ball");
  ball->transform().SetPosition({0, 50, 0});
  ball->AddComponent<SphereCollider>();
  Rigidbody* rb = Body(ball);
  rb->SetVelocity({4, 0, 0});  // thrown sideways
  Steps(25);                   // half a second of falling
  const nlohmann::json shown = field->write(*rb);
  ASSERT_TRUE(shown.is_array() && shown.size() == 3) << shown.dump();
  EXPECT_NEAR(shown[0].get<float>(), 4.f, 0.01f) << shown.dump();
  EXPECT_NEAR(shown[1].get<float>(), rb->velocity().y, 1e-4f) << shown.dump();
  // 25 steps of 0.02 s at 9.81 give about -4.9. The last value written had a y of 0, so a field
  // that only repeated it would fail here.
  EXPECT_LT(shown[1].get<float>(), -4.5f) << "half a second of gravity: " << shown.dump();
}

}  // namespace
}  // namespace hw::test
