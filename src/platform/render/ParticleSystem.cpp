/*
 * Simulates bursts of particles on the CPU and keeps them in one vector that the renderer reads.
 * Play and the repeat timer in Update go through Emit to EmitAt, which appends new particles;
 * Update moves, ages and removes them. OnEnable and OnDisable put the system on the engine's
 * RenderWorld list and take it off. Awake seeds the generator before its own first burst, so that
 * a given seed repeats its sequence.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderWorld.h"

namespace hw {

float ParticleSystem::Random01() {
  // xorshift: the same seed gives the same splash, in tests and on screen.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The low 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleSystem::Awake() {
  // Xorshift never leaves a zero state, so seed 0 is replaced by 1.
  rng_ = seed ? seed : 1;
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  sinceBurst_ = 0.f;
  Emit(count);
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int n) { EmitAt(n, transform().position()); }

float ParticleSystem::SizeAt(float age) const {
  // With size 0.25, sizeGrowth 3 and lifetime 2, age 1 gives 0.25 * (1 + 2 * 0.5) = 0.5.
  return size * (1.f + (sizeGrowth - 1.f) * math::Clamp01(age / std::max(lifetime, 1e-3f)));
}

void ParticleSystem::EmitAt(int n, Vec3 origin) {
  Quat rot = transform().rotation();
  float maxAngle = glm::radians(math::Clamp(spread, 0.f, 180.f));
  // Particles that would exceed maxParticles are dropped, not queued for later.
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Uniform over the spherical cap around local up.
    float cosA = 1.f - Random01() * (1.f - std::cos(maxAngle));
    float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
    float phi = Random01() * 6.2831853f;
    Vec3 local(sinA * std::cos(phi), cosA, sinA * std::sin(phi));
    Particle p;
    p.position = origin;
    float v = speedVariation > 0.f ? 1.f - math::Clamp01(speedVariation) * Random01() : 1.f;
    p.velocity = rot * local * (speed * v);
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  if (particles_.empty() && !playing_) return;  // idle: a splash waiting for a truck
  float dt = time().deltaTime();
  // The floor at 0 keeps a long frame from reversing the velocity: drag 2 with dt 0.6 would
  // otherwise give -0.2.
  const float keep = drag > 0.f ? std::max(0.f, 1.f - drag * dt) : 1.f;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity *= keep;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before new bursts, freeing room under maxParticles; the new ones first
  // move in the next update.
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
  if (playing_ && repeatInterval > 0.f) {
    sinceBurst_ += dt;
    // A long frame catches up: interval 0.5 with 1.2 seconds gathered gives two bursts and carries
    // 0.2 over.
    while (sinceBurst_ >= repeatInterval) {
      sinceBurst_ -= repeatInterval;
      Emit(count);
    }
  }
}

void ParticleSystem::OnEnable() { RenderWorld::Add(engine().services().Get<RenderWorld>().particles, this); }
void ParticleSystem::OnDisable() { RenderWorld::Remove(engine().services().Get<RenderWorld>().particles, this); }

void ParticleSystem::Describe(TypeBuilder& t) {
  t.Field("count", &ParticleSystem::count, AtMost{ParticleSystem::kMaxBurst})
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("speed", &ParticleSystem::speed)
      .Field("speedVariation", &ParticleSystem::speedVariation)
      .Field("drag", &ParticleSystem::drag)
      .Field("sizeGrowth", &ParticleSystem::sizeGrowth)
      .Field("spread", &ParticleSystem::spread)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("color", &ParticleSystem::color)
      .Field("size", &ParticleSystem::size)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("repeatInterval", &ParticleSystem::repeatInterval)
      .Field("maxParticles", &ParticleSystem::maxParticles, AtMost{ParticleSystem::kMaxParticles})
      .Field("seed", &ParticleSystem::seed)
      .Op("Play", &ParticleSystem::Play)
      .Op("Stop", &ParticleSystem::Stop)
      .Op("Clear", &ParticleSystem::Clear);
}

}  // namespace hw
