/*
 * Forwards queries and settings to the physics world registered on the engine, looked up anew on
 * each call. The Raycast overloads all end in the one taking origin, direction and hit; the
 * setters do nothing without a world.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace hw {

bool Physics::Raycast(Engine& engine, const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      unsigned layerMask) {
  // Emptied before the lookup, so a reused hit keeps no old result when there is no world.
  hit = RaycastHit{};
  PhysicsWorld* w = engine.services().Find<PhysicsWorld>();
  return w && w->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Engine& engine, const Vec3& origin, const Vec3& direction, float maxDistance,
                      unsigned layerMask) {
  RaycastHit hit;
  return Raycast(engine, origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask) {
  return Raycast(engine, ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::queriesHitTriggers(Engine& engine) {
  PhysicsWorld* w = engine.services().Find<PhysicsWorld>();
  // Reads as on when there is no world.
  return !w || w->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(Engine& engine, bool on) {
  if (PhysicsWorld* w = engine.services().Find<PhysicsWorld>()) w->queriesHitTriggers = on;
}

void Physics::SyncTransforms(Engine& engine) {
  if (PhysicsWorld* w = engine.services().Find<PhysicsWorld>()) w->SyncTransforms();
}

}  // namespace hw
