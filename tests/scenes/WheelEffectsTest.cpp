// What the truck's wheels leave on the first level, driven with the keys: skid marks only while
// the tyres slip, dust only off the road, smoke only in a burnout, and none of it made at all in
// a run that never draws.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "level/VehicleSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/vehicle/VehicleController.h"
#include "scenery/WheelDust.h"
#include "scenery/skidMarks.h"

using namespace hw;
using namespace hw::test;

namespace {

// A run whose frames are seen but, here, never drawn: what a script run between its captures is.
class SeenBackend final : public RenderBackend {
 public:
  Vec2 screenSize() const override { return {1280.f, 720.f}; }
  bool drawsPixels() const override { return false; }
  bool drawsAnyFrame() const override { return true; }
  void Draw(const RenderFrame&, FrameStats&, Bitmap*) override {}
  std::string description() const override { return "seen"; }
};

struct FirstLevel {
  MemoryProfileStore store;
  Engine engine{ShippedAssets()};
  ProfileStore& useStore = UseProfileStore(engine, store);
  EngineSystems systems;
  VehicleController* car = nullptr;
  explicit FirstLevel(std::unique_ptr<RenderBackend> backend) : systems(engine, std::move(backend)) {
    Debug::SetStderr(false);
    store.SetInt("firstrun", 1);
    store.SetInt("controls", 1);
    store.SetInt("tutorial_0", 1);
    store.SetInt("selected_level", 0);
    store.SetFloat("vehicle_0_speed", 110.f);
    store.SetFloat("vehicle_0_acceleration", 3000.f);
    store.SetFloat("vehicle_0_brakes", 1200.f);
    std::string error;
    if (!engine.LoadSceneNow("Scene", &error)) throw std::runtime_error(error);
    engine.RunFrames(2);
    Debug::SetStderr(true);
    car = VehicleSelection::instance(engine)->CarController();
  }
  void Keys(bool gas, bool handbrake, int steer) {
    InjectedInput& in = *engine.injectedInput();
    in.SetKey(Key::W, gas);
    in.SetKey(Key::Space, handbrake);
    in.SetKey(Key::D, steer > 0);
    in.SetKey(Key::A, steer < 0);
  }
  void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60.0 + 0.5)); }
  skidMarks& marks() { return *car->gameObject()->GetComponent<skidMarks>(); }
  WheelDust& dust() { return *car->gameObject()->GetComponent<WheelDust>(); }
};

}  // namespace

// Each case drives a fresh first level: a lead-in, then the part whose effects are counted.
TEST(WheelEffects, MarksOnlyWhileSlippingDustOnlyOffTheRoadSmokeOnlyInABurnout) {
  using Drive = std::function<void(FirstLevel&)>;
  const Drive upToSpeed = [](FirstLevel& s) {
    s.engine.injectedInput()->SetAxis("Vertical", 1.f);
    s.Seconds(5);
    ASSERT_GT(s.car->speed(), 30.f);
  };
  struct Case {
    const char* name;
    Drive leadIn, counted;
    bool marks, dust, smoke;
  } cases[] = {
      {"a start on the starting stats and a run along the road: the tyres grip on a paved road", {}, upToSpeed,
       false, false, false},
      {"hard on strong brakes: the locked tyres skid", upToSpeed,
       [](FirstLevel& s) {
         s.car->brakeTorque = 30000.f;
         s.engine.injectedInput()->SetAxis("Vertical", -1.f);
         s.Seconds(0.5);
       },
       true, false, false},
      {"off the gas at speed, the handbrake and full lock: a slide",
       [](FirstLevel& s) {
         s.car->engineTorque = 9000.f;  // faster up the first hill
         s.engine.injectedInput()->SetAxis("Vertical", 1.f);
         s.Seconds(5);
         ASSERT_GT(s.car->speed(), 55.f);
       },
       [](FirstLevel& s) {
         s.engine.injectedInput()->SetAxis("Vertical", 0.f);
         s.Keys(false, true, 1);
         s.Seconds(1.2);
       },
       true, false, false},
      {"rolling over the grass beside the road", {},
       [](FirstLevel& s) {
         // Put down 25 to the right of the road, on the ground there, and driven straight.
         Vec3 at = s.car->transform().position() + s.car->transform().right() * 25.f;
         RaycastHit ground;
         ASSERT_TRUE(Physics::Raycast(s.engine, at + Vec3(0, 60, 0), Vec3(0, -1, 0), ground, 200.f));
         s.car->gameObject()->GetComponent<Rigidbody>()->MovePosition(ground.point + Vec3(0, 1, 0));
         s.Seconds(1);
         s.engine.injectedInput()->SetAxis("Vertical", 1.f);
         s.Seconds(4);
         ASSERT_GT(s.car->speed(), 15.f);
       },
       false, true, false},
      {"a burnout on the spot with a strong engine", {},
       [](FirstLevel& s) {
         s.car->engineTorque = 12000.f;
         s.Keys(true, true, 0);
         bool burned = false;
         for (int i = 0; i < 60; ++i) {
           s.engine.RunFrames(1);
           burned = burned || s.car->tireBurn();
         }
         ASSERT_TRUE(burned);
       },
       true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstLevel s(std::make_unique<SeenBackend>());
    ASSERT_NE(s.car, nullptr);
    if (c.leadIn) c.leadIn(s);
    const size_t marks = s.marks().laid();
    const int64_t dust = s.dust().dustPuffs(), smoke = s.dust().smokePuffs();
    c.counted(s);
    // What the case should show, clearly; what it should not, not at all.
    auto check = [&](const char* what, int64_t made, bool expected, int64_t clearly) {
      if (expected)
        EXPECT_GT(made, clearly) << what;
      else
        EXPECT_EQ(made, 0) << what;
    };
    check("skid marks", static_cast<int64_t>(s.marks().laid() - marks), c.marks, 3);
    check("dust", s.dust().dustPuffs() - dust, c.dust, 10);
    check("smoke", s.dust().smokePuffs() - smoke, c.smoke, 10);
  }
}

TEST(WheelEffects, ARunThatNeverDrawsMakesNone) {
  FirstLevel s(std::make_unique<NullRenderBackend>());
  ASSERT_NE(s.car, nullptr);
  s.Keys(true, true, 1);
  s.Seconds(1);
  EXPECT_EQ(s.car->gameObject()->GetComponent<skidMarks>(), nullptr);
  EXPECT_EQ(s.car->gameObject()->GetComponent<WheelDust>(), nullptr);
  for (const char* made : {"SkidMarks", "WheelDust", "TyreSmoke"}) EXPECT_EQ(s.engine.Find(made), nullptr) << made;
}
