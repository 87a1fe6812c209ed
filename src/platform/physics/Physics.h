#pragma once
// Queries against the physics world of an engine, for game code:
//   RaycastHit hit;
//   if (Physics::Raycast(engine(), transform().position(), math::kRight, hit, 6.f, layerMask)) ...
// With no world on the engine every query strikes nothing.
#include <limits>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace hw {

class Engine;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Fills `hit` (emptied first) with the nearest struck collider; true when one was struck.
  static bool Raycast(Engine& engine, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, unsigned layerMask = Layers::kDefaultRaycastMask);
  static bool Raycast(Engine& engine, const Vec3& origin, const Vec3& direction,
                      float maxDistance = kInfinity, unsigned layerMask = Layers::kDefaultRaycastMask);
  static bool Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      unsigned layerMask = Layers::kDefaultRaycastMask);

  static bool queriesHitTriggers(Engine& engine);
  static void SetQueriesHitTriggers(Engine& engine, bool on);
  static void SyncTransforms(Engine& engine);
};

}  // namespace hw
