#pragma once
// Bursts of particles (the water splash, dust, tyre smoke): each particle leaves the object's
// position (or a given point) in a cone around the object's up axis, falls under gravity (rises,
// when negative), slows with drag, grows or shrinks over its life and disappears when its lifetime
// is over. Particles move in world space on the scaled frame time, so they slow with the game.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

class TypeBuilder;

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec3 position{0.f};
    Vec3 velocity{0.f};
    float age = 0.f;  // seconds of scaled time
  };

  // Scene-set.
  static constexpr int kMaxBurst = 10000, kMaxParticles = 100000;  // scene values above fail the load
  int count = 30;                // particles per burst
  float lifetime = 1.5f;         // seconds
  float speed = 6.f;             // world units per second at emission
  float speedVariation = 0.f;    // 0..1: each particle leaves at 1 - v .. 1 times `speed`
  float spread = 30.f;           // half angle of the emission cone, degrees (180: every direction)
  float gravity = 9.81f;         // world units per second squared, downwards
  float drag = 0.f;              // per second: the share of its speed a particle loses (puffs stop)
  Vec4 color{0.8f, 0.9f, 1.f, 0.9f};
  float size = 0.25f;            // world units, at emission
  float sizeGrowth = 1.f;        // times `size` at the end of a particle's life (a puff spreading)
  bool playOnAwake = false;
  float repeatInterval = 0.f;    // seconds between bursts while playing; 0: one burst per Play
  int maxParticles = 1000;
  uint32_t seed = 1;

  void Play();       // a burst now, and more every repeatInterval until Stop
  void Stop();       // no more bursts; live particles finish their lives
  void Clear();      // removes every live particle
  void Emit(int n);  // n particles now
  void EmitAt(int n, Vec3 origin);  // n particles now from `origin` (world space)
  float SizeAt(float age) const;    // a particle's size at `age` seconds
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder& t);

 private:
  float Random01();
  std::vector<Particle> particles_;
  bool playing_ = false;
  float sinceBurst_ = 0.f;
  uint32_t rng_ = 1;
};

}  // namespace hw
