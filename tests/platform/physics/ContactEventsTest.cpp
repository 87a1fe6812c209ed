/*
 * Checks which objects hear of trigger and collision contacts, how often, and with what impact
 * speed. EventRecorder components append one line per event to a log shared by the whole test, and
 * the tests count exact lines after a number of physics steps. The usual scene is a static trigger
 * zone at x = 5 with something moving into it along +X, so speed times time tells whether the
 * mover is before, inside or past the zone.
 */
#include <algorithm>

#include "EventRecorder.h"
#include "PhysicsFixture.h"

namespace hw::test {
namespace {

class ContactEventsTest : public PhysicsFixture {
 protected:
  std::vector<std::string> log;

  // Lines name the receiver first, as in "Zone enter Hood" and "Hood enter Zone". An object
  // without a recorder leaves no lines of its own but still appears in those of others.
  EventRecorder* Record(GameObject* o) {
    auto* r = o->AddComponent<EventRecorder>();
    r->log = &log;
    return r;
  }
  GameObject* Zone(Vec3 pos = {5, 0, 0}) {
    GameObject* z = Box("Zone", pos, {2, 2, 2});
    z->GetComponent<BoxCollider>()->isTrigger = true;
    // The trigger flag is set after Box has built the shape, so the shape is refreshed to take it
    // over. The zone reaches from x = 4 to 6 at its default place.
    z->GetComponent<BoxCollider>()->RefreshShape();
    Record(z);
    return z;
  }
  // A body sliding along +X without gravity.
  Rigidbody* Slider(GameObject* o, float speed) {
    auto* rb = Body(o);
    rb->useGravity = false;
    rb->SetVelocity({speed, 0, 0});
    return rb;
  }
  int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
};

TEST_F(ContactEventsTest, BodyWithChildCollidersEntersAndLeavesAStaticTriggerPerColliderPair) {
  Zone();
  GameObject* car = engine.CreateObject("Car");
  Slider(car, 10.f);
  Box("Hood", {0, 0, 0.5f}, {1, 1, 1}, car);
  Box("Cab", {0, 0, -0.5f}, {1, 1, 1}, car);
  Record(car);
  // Cab gets no recorder, so its contacts show only in the lines of Zone and of Car.
  Record(car->Find("Hood"));
  Steps(150);  // 3 s at 10 units/s: through the zone and out
  EXPECT_EQ(Count("Zone enter Hood"), 1);
  EXPECT_EQ(Count("Zone enter Cab"), 1);
  EXPECT_EQ(Count("Zone exit Hood"), 1);
  EXPECT_EQ(Count("Zone exit Cab"), 1);
  EXPECT_EQ(Count("Hood enter Zone"), 1);  // the collider's own object
  EXPECT_EQ(Count("Car enter Zone"), 2);   // and its body's object, once per collider
  EXPECT_EQ(Count("Car exit Zone"), 2);
}

// What the mover is made of, and whether the zone and the mover should hear of each other.
// moverKinematic counts only when moverHasBody is set.
struct PairCase {
  const char* name;
  bool moverHasBody, moverKinematic, moverIsTrigger;
  bool expectEvents;
};

class TriggerPairTest : public ContactEventsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairTest, WhoHearsOfTheContact) {
  const PairCase& c = GetParam();
  Zone();
  GameObject* mover = Box("Mover", {0, 0, 0}, {1, 1, 1});
  mover->GetComponent<BoxCollider>()->isTrigger = c.moverIsTrigger;
  mover->GetComponent<BoxCollider>()->RefreshShape();
  Record(mover);
  if (c.moverHasBody) {
    auto* rb = Body(mover);
    rb->useGravity = false;
    rb->isKinematic = c.moverKinematic;
    if (!c.moverKinematic) rb->SetVelocity({5, 0, 0});
  }
  // A mover that physics does not carry along is driven by hand at the same 5 units per second.
  // Every case thus reaches x = 5 after 50 steps and x = 15 after 150, and the counts can be
  // compared.
  if (!c.moverHasBody || c.moverKinematic) mover->AddComponent<FixedMover>();
  Steps(50);  // 1 s: into the zone, still inside
  EXPECT_EQ(Count("Zone enter Mover"), c.expectEvents ? 1 : 0) << c.name;
  EXPECT_EQ(Count("Mover enter Zone"), c.expectEvents ? 1 : 0) << c.name;
  EXPECT_EQ(Count("Zone exit Mover"), 0) << c.name;
  Steps(100);  // and out
  EXPECT_EQ(Count("Zone exit Mover"), c.expectEvents ? 1 : 0) << c.name;
  EXPECT_EQ(Count("Mover exit Zone"), c.expectEvents ? 1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairTest,
    ::testing::Values(PairCase{"dynamic body", true, false, false, true},
                      PairCase{"kinematic body", true, true, false, true},
                      PairCase{"trigger on a dynamic body (trigger vs trigger)", true, false, true, true},
                      PairCase{"trigger on a kinematic body", true, true, true, true},
                      PairCase{"static collider moved by hand: no body, no events", false, false, false, false}));

TEST_F(ContactEventsTest, TwoPlayerCollidersOfOneVehicleGiveTwoEnters) {
  Zone();
  GameObject* truck = engine.CreateObject("Truck");
  Slider(truck, 5.f);
  GameObject* front = Box("Player", {0, 0, 0.6f}, {1, 1, 1}, truck);
  GameObject* back = Box("Player", {0, 0, -0.6f}, {1, 1, 1}, truck);
  front->tag = back->tag = "Player";
  Steps(50);
  // Both colliders have the same name, so their enters add up in one line. They lie on either side
  // of z = 0 and both overlap the zone, which spans z from -1 to 1.
  EXPECT_EQ(Count("Zone enter Player"), 2);
}

TEST_F(ContactEventsTest, DestroyingOrDeactivatingAColliderInsideATriggerGivesAnExit) {
  Zone();
  GameObject* a = Box("A", {5, 0, 0.5f}, {0.5f, 0.5f, 0.5f});
  GameObject* b = Box("B", {5, 0, -0.5f}, {0.5f, 0.5f, 0.5f});
  for (GameObject* o : {a, b}) {
    Body(o)->useGravity = false;
    Record(o);
  }
  Steps(2);
  ASSERT_EQ(Count("Zone enter A"), 1);
  ASSERT_EQ(Count("Zone enter B"), 1);

  engine.Destroy(a);
  b->SetActive(false);
  // One frame and not one step: at 60 Hz a frame can pass without a physics step, and the exits
  // must come all the same.
  engine.RunFrames(1);
  EXPECT_EQ(Count("Zone exit A"), 1);
  EXPECT_EQ(Count("Zone exit B"), 1);
  EXPECT_EQ(Count("A exit Zone"), 0);  // the destroyed and the inactive hear nothing more
  EXPECT_EQ(Count("B exit Zone"), 0);
  // Further steps must not report the same exits again.
  Steps(10);
  EXPECT_EQ(Count("Zone exit A"), 1);
  EXPECT_EQ(Count("Zone exit B"), 1);

  b->SetActive(true);  // back inside: a fresh enter
  Steps(2);
  // The count includes the first enter from before the deactivation.
  EXPECT_EQ(Count("Zone enter B"), 2);
}

TEST_F(ContactEventsTest, ADestroyedObjectGetsNoFurtherEvents) {
  Zone();
  GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1});
  Slider(a, 10.f);
  auto* rec = Record(a);
  // 25 steps of 0.2 units bring the object to x = 5, the middle of the zone, so it is destroyed
  // while inside.
  Steps(25);
  ASSERT_EQ(Count("A enter Zone"), 1);
  engine.Destroy(a);
  rec->log = nullptr;  // would crash the test if an event still reached it after the frame
  engine.RunFrames(1);
  EXPECT_EQ(Count("Zone exit A"), 1);
}

class ImpactSpeedTest : public ContactEventsTest, public ::testing::WithParamInterface<float> {};

TEST_P(ImpactSpeedTest, CollisionEnterReportsTheSpeedBeforeTheSolver) {
  float speed = GetParam();
  GameObject* wall = Box("Wall", {20, 0, 0}, {1, 10, 10});
  auto* wallLog = Record(wall);
  GameObject* ball = engine.CreateObject("Ball");
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  Slider(ball, speed);
  auto* ballLog = Record(ball);
  // The ball touches the wall's face at 19.5 after 19 units, about 38 steps at this speed. The
  // rest show that one impact is reported only once.
  Steps(100);
  EXPECT_EQ(Count("Wall hit Ball"), 1);
  EXPECT_EQ(Count("Ball hit Wall"), 1);
  // The solver takes this speed away during the impact, so a value read after it would be far off.
  // The reported speed has to be the approach speed, to float precision.
  EXPECT_FLOAT_EQ(wallLog->lastImpactSpeed, speed);
  EXPECT_FLOAT_EQ(ballLog->lastImpactSpeed, speed);
  // The rule that breaks objects on impacts strictly above 25 tells these apart.
  EXPECT_EQ(wallLog->lastImpactSpeed > 25.0f, speed > 25.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ImpactSpeedTest, ::testing::Values(25.0f, 25.01f));

}  // namespace
}  // namespace hw::test
