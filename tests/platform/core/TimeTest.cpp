// Time scale, fixed steps and routines on the simulated clock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CoreTestTypes.h"
#include "support/TempAssets.h"

using namespace hw;
using namespace hw::test;

namespace {

class StepCounter : public Component {
 public:
  int fixedSteps = 0;
  float fixedDelta = -1.f;
  void FixedUpdate() override {
    ++fixedSteps;
    fixedDelta = time().deltaTime();
  }
};

class RealtimeWaiter : public Component {
 public:
  int64_t endedOnFrame = -1;
  double endedAt = -1;
  void Start() override { StartCoroutine(Wait(1.3)); }
  Routine Wait(double seconds) {
    while (time().realtimeSinceStartup() < seconds) co_await NextFrame();
    endedOnFrame = time().frameCount();
    endedAt = time().realtimeSinceStartup();
  }
};

class Ticker : public Component {
 public:
  std::vector<int64_t> frames;
  void Start() override { StartCoroutine(Tick()); }
  Routine Tick() {
    for (int i = 0; i < 3; ++i) {
      frames.push_back(time().frameCount());
      co_await NextFrame();
    }
    frames.push_back(-1);
  }
};

// Waits for a flag with WaitUntil, then notes the frame it went on.
class FlagWaiter : public Component {
 public:
  bool flag = false;
  int64_t wokeOnFrame = -1;
  Routine Wait() {
    co_await WaitUntil([this] { return flag; });
    wokeOnFrame = time().frameCount();
  }
};

}  // namespace

TEST(Time, FixedStepsFollowScaledTime) {
  struct Case {
    float scale;
    int frames;
    int expectedSteps;
  } cases[] = {
      {1.f, 60, 50},     // one second of frames: 50 steps of 0.02 s
      {0.1f, 60, 5},     // a tenth of that
      {0.05f, 600, 25},  // ten seconds at a twentieth: 0.5 s of scaled time
      {0.01f, 600, 5},   // ten seconds at a hundredth: 0.1 s, a hundred times rarer than at 1
      {0.f, 600, 0},
  };
  for (auto& c : cases) {
    Engine engine;
    auto* counter = engine.CreateObject("Counter")->AddComponent<StepCounter>();
    engine.time().SetTimeScale(c.scale);
    engine.RunFrames(c.frames);
    EXPECT_EQ(counter->fixedSteps, c.expectedSteps) << "time scale " << c.scale;
    if (c.expectedSteps > 0) {
      EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
    }
  }
}

namespace {
class PhysicsStepCounter final : public EngineSystem {
 public:
  int steps = 0;
  void PhysicsStep(float) override { ++steps; }
};
}  // namespace

// Time gathered toward a step carries over into a new scene, and can be read and put back: a run
// recording keeps it and a replay restores it, so the replayed steps fall among the frames as the
// recorded ones did.
TEST(Time, TheStepCarryCrossesASceneLoadAndCanBePutBack) {
  TempAssets assets;
  assets.Write("scenes/Empty.json", R"({"objects": []})");
  Engine engine(assets.Config());
  PhysicsStepCounter counter;
  engine.AddSystem(&counter);
  engine.simulatedClock()->Advance(30'000'000);  // one step, 10 ms toward the next
  engine.Frame();
  ASSERT_EQ(counter.steps, 1);
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  EXPECT_NEAR(engine.time().fixedStepCarry(), 0.010, 1e-9);
  engine.simulatedClock()->Advance(12'000'000);  // with the 10 ms kept, this makes a step
  engine.Frame();
  EXPECT_EQ(counter.steps, 2);
  EXPECT_EQ(engine.time().unscaledDeltaNanos(), 12'000'000);  // the clock's own count, exactly

  Engine replay(assets.Config());
  PhysicsStepCounter replayed;
  replay.AddSystem(&replayed);
  ASSERT_TRUE(replay.LoadSceneNow("Empty"));
  replay.time().SetFixedStepCarry(0.010);
  replay.simulatedClock()->Advance(12'000'000);
  replay.Frame();
  EXPECT_EQ(replayed.steps, 1) << "the carry put back makes the same step";
  replay.RemoveSystem(&replayed);
  engine.RemoveSystem(&counter);
}

TEST(Time, DeltaTimeIsScaledAndUnscaledIsNot) {
  Engine engine;
  engine.time().SetTimeScale(0.5f);
  engine.RunFrames(1);
  EXPECT_NEAR(engine.time().unscaledDeltaTime(), 1.f / 60.f, 1e-6f);
  EXPECT_NEAR(engine.time().deltaTime(), 0.5f / 60.f, 1e-6f);
  EXPECT_EQ(engine.time().frameCount(), 1);
}

TEST(Time, RunForRunsNoFrameForNothingNegativeOrNotANumber) {
  Engine engine;
  for (double seconds : {0.0, -1.0, std::nan(""), -std::numeric_limits<double>::infinity()}) engine.RunFor(seconds);
  EXPECT_EQ(engine.time().frameCount(), 0);
  engine.RunFor(0.5);
  EXPECT_EQ(engine.time().frameCount(), 30);
}

TEST(Time, ASlowFrameIsCappedSoFixedStepsCannotSpiral) {
  Engine engine;
  auto* counter = engine.CreateObject("Counter")->AddComponent<StepCounter>();
  engine.simulatedClock()->AdvanceSeconds(10.0);
  engine.Frame();
  EXPECT_EQ(counter->fixedSteps, 16);  // capped at a third of a second of scaled time
  EXPECT_NEAR(engine.time().realtimeSinceStartup(), 10.0, 1e-9);
}

TEST(Time, RealtimeWaitUnderTimeScaleZeroEndsOnTheFrameTheClockPassesIt) {
  Engine engine;
  auto* waiter = engine.CreateObject("Waiter")->AddComponent<RealtimeWaiter>();
  engine.time().SetTimeScale(0.f);
  engine.RunFrames(200);
  // Frame 78 is the first whose clock reads at least 1.3 s (78 x 16.666667 ms).
  EXPECT_EQ(waiter->endedOnFrame, 78);
  EXPECT_GE(waiter->endedAt, 1.3);
  EXPECT_LT(waiter->endedAt, 1.3 + 1.0 / 60.0);
}

TEST(Time, RoutinesRunToTheirFirstWaitAtOnceThenOncePerFrame) {
  Engine engine;
  auto* ticker = engine.CreateObject("Ticker")->AddComponent<Ticker>();
  engine.RunFrames(5);
  EXPECT_EQ(ticker->frames, (std::vector<int64_t>{1, 2, 3, -1}));
}

TEST(Time, RoutinesDieWithTheirComponentAndWhenTheObjectIsDeactivated) {
  Engine engine;
  auto* ticker = engine.CreateObject("Ticker")->AddComponent<Ticker>();
  engine.RunFrames(1);
  ticker->gameObject()->SetActive(false);
  engine.RunFrames(3);
  EXPECT_EQ(ticker->frames, (std::vector<int64_t>{1}));

  auto* t2 = engine.CreateObject("Ticker2")->AddComponent<Ticker>();
  engine.RunFrames(1);
  engine.Destroy(t2->gameObject());
  engine.RunFrames(3);  // no resumption of a destroyed component's routine (ASan would catch a use after free)
  SUCCEED();
}

TEST(Time, WaitUntilResumesOnTheFirstFrameItsConditionHoldsAndStopAllCoroutinesEndsTheWait) {
  Engine engine;
  auto* waiter = engine.CreateObject("Waiter")->AddComponent<FlagWaiter>();
  auto* stopped = engine.CreateObject("Stopped")->AddComponent<FlagWaiter>();
  waiter->StartCoroutine(waiter->Wait());
  stopped->StartCoroutine(stopped->Wait());
  engine.RunFrames(3);
  EXPECT_EQ(waiter->wokeOnFrame, -1) << "the condition does not hold yet";
  stopped->StopAllCoroutines();
  waiter->flag = stopped->flag = true;
  engine.RunFrames(2);
  EXPECT_EQ(waiter->wokeOnFrame, 4) << "the first frame after the flag was set";
  EXPECT_EQ(stopped->wokeOnFrame, -1) << "a stopped routine never resumes";
}
