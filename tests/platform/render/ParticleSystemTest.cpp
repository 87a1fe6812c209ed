// Particle bursts on the simulated clock.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace hw {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() {
    GameObject* o = engine.CreateObject("Splash");
    o->transform().SetPosition({0, 10, 0});
    ps = o->AddComponent<ParticleSystem>();
    ps->count = 25;
    ps->lifetime = 1.0f;
    ps->speed = 4.f;
    ps->spread = 20.f;
  }
  Engine engine;
  ParticleSystem* ps;
};

TEST_F(ParticleTest, BurstLivesItsLifetimeOnScaledTime) {
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 25);
  // At 60 frames a second, 59 frames stop just short of the lifetime and two more reach 61/60 =
  // 1.017 s.
  engine.RunFrames(59);  // 0.983 s
  EXPECT_EQ(ps->particleCount(), 25);
  engine.RunFrames(2);  // past 1 s
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // a single burst: nothing more comes
  engine.RunFrames(30);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, PausedGameFreezesParticles) {
  ps->Play();
  engine.time().SetTimeScale(0.f);
  engine.RunFrames(120);
  EXPECT_EQ(ps->particleCount(), 25);
  EXPECT_FLOAT_EQ(ps->particles()[0].age, 0.f);
}

TEST_F(ParticleTest, ParticlesRiseInTheConeThenFall) {
  ps->gravity = 9.81f;
  ps->Play();
  for (auto& p : ps->particles()) {
    // The lowest upward speed is at the cone's rim: 4 * cos(20°), about 3.76.
    EXPECT_GE(p.velocity.y, 4.f * std::cos(glm::radians(20.f)) - 1e-3f);  // inside the cone around up
    EXPECT_NEAR(glm::length(p.velocity), 4.f, 1e-3f);
  }
  // Gravity has taken off 9.81 * 0.83, about 8.2, so even a particle sent straight up now falls at
  // about 4.2 m/s.
  engine.RunFrames(50);  // 0.83 s: 4 m/s up is long spent
  for (auto& p : ps->particles()) EXPECT_LT(p.velocity.y, 0.f);
}

// Puffs of dust and smoke: from a given point, at speeds spread below the set one, slowed by
// drag, and growing over their life.
TEST_F(ParticleTest, PuffsLeaveTheirPointSlowDownAndGrow) {
  ps->gravity = 0.f;
  ps->speedVariation = 0.5f;
  ps->drag = 2.f;
  ps->sizeGrowth = 3.f;
  ps->size = 0.5f;
  ps->EmitAt(40, Vec3(5, 0, 5));
  float slowest = 1e9f, fastest = 0.f;
  for (auto& p : ps->particles()) {
    EXPECT_EQ(p.position, Vec3(5, 0, 5));
    slowest = std::min(slowest, glm::length(p.velocity));
    fastest = std::max(fastest, glm::length(p.velocity));
  }
  EXPECT_GE(slowest, 2.f - 1e-3f);
  EXPECT_LE(fastest, 4.f + 1e-3f);
  EXPECT_LT(slowest, 3.f);  // spread over the range, not all at one speed
  EXPECT_GT(fastest, 3.5f);
  const float before = glm::length(ps->particles()[0].velocity);
  engine.RunFrames(30);  // half a second at 2 per second of drag
  EXPECT_LT(glm::length(ps->particles()[0].velocity), before * 0.45f);
  EXPECT_FLOAT_EQ(ps->SizeAt(0.f), 0.5f);
  EXPECT_FLOAT_EQ(ps->SizeAt(0.5f), 1.f);
  EXPECT_FLOAT_EQ(ps->SizeAt(1.f), 1.5f);
}

TEST_F(ParticleTest, RepeatedBurstsUntilStoppedAndTheCap) {
  ps->repeatInterval = 0.5f;
  ps->maxParticles = 60;
  // Long enough that no particle expires during the test, so the counts depend on bursts and the
  // cap alone.
  ps->lifetime = 10.f;
  ps->Play();
  // Bursts at 0 and 0.5 s give 50. The third, at 1 s, would make 75 but is cut at 60.
  engine.RunFor(0.51);
  EXPECT_EQ(ps->particleCount(), 50);
  engine.RunFor(0.5);
  EXPECT_EQ(ps->particleCount(), 60);  // capped
  ps->Stop();
  ps->Clear();
  // Two repeat intervals pass, so a burst still scheduled after Stop would show up; Clear alone
  // removes just the live particles.
  engine.RunFor(1.0);
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace hw
