#pragma once
// The physics world of one engine, plugged into its frame as an EngineSystem:
//   * PhysicsStep (fixed-step phase, after FixedUpdate in each fixed step): objects that moved push their pose to
//     the simulation, wheels act, the world steps, dynamic bodies write their pose back, then the
//     trigger and collision events collected in the step are delivered.
//   * OnPointerDown (input phase, after the UI): a ray from the main camera through the pointer; the struck
//     collider's object gets OnMouseDown.
// Create one per engine, after it (so it goes first):  hw::Engine engine; hw::PhysicsWorld physics(engine);
// Components find it through their engine (engine.services().Find<PhysicsWorld>()); colliders and
// bodies that exist when the world is created join it at once.
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace hw {

class Collider;
class Rigidbody;
namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld final : public EngineSystem {
 public:
  // Gives the world ray under a window point, from the main camera; empty when there is no camera.
  using ScreenRaySource = std::function<std::optional<Ray>(Vec2 windowPos)>;

  static constexpr int kTapPriority = 200;  // after the UI's

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Engine& engine() const { return engine_; }

  // Whether ray casts strike trigger colliders (default true).
  bool queriesHitTriggers = true;
  Vec3 gravity() const;
  void SetGravity(const Vec3& g);

  // Set by whoever owns the main camera; taps do nothing until it is set.
  void SetScreenRaySource(ScreenRaySource source) { screenRay_ = std::move(source); }

  // Nearest collider on a layer of `layerMask` along the ray within maxDistance.
  // A ray that starts inside a collider does not strike that collider.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
               unsigned layerMask) const;
  // Pushes every moved object's pose to the simulation now (the step does this anyway).
  void SyncTransforms();

  // EngineSystem
  int tapPriority() const override { return kTapPriority; }
  bool OnPointerDown(Vec2 windowPos, int pointerId = kMousePointer) override;
  void PhysicsStep(float dt) override;

  // Used by the components.
  void Add(Collider& c);
  void Remove(Collider& c);
  void ShapeChanged(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);

  physics_detail::WorldImpl& impl() { return *impl_; }

 private:
  Engine& engine_;
  std::unique_ptr<physics_detail::WorldImpl> impl_;
  ScreenRaySource screenRay_;
};

}  // namespace hw
