#include "app/ComponentRegistry.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Slider.h"

// Each folder's component headers are included in its own block below.

// platform/physics
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"

// platform/vehicle, platform/fracture
#include "platform/fracture/FragmentLifetime.h"
#include "platform/fracture/Fracture.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"

// arcade
#include "arcade/GOdrive.h"
#include "arcade/GUIDEdrive.h"

namespace hw {

// The one list of every component type that a scene file may name.
void RegisterAllComponents(TypeRegistry& r) {
  // --- platform/physics ---
  r.Register<Rigidbody>("Rigidbody");
  r.Register<BoxCollider>("BoxCollider");
  r.Register<SphereCollider>("SphereCollider");
  r.Register<CapsuleCollider>("CapsuleCollider");
  r.Register<MeshCollider>("MeshCollider");
  r.Register<TerrainCollider>("TerrainCollider");
  r.Register<WheelCollider>("WheelCollider");

  // --- platform/vehicle, platform/fracture ---
  r.Register<VehicleController>("VehicleController");
  r.Register<FollowCamera>("FollowCamera");
  r.Register<Fracture>("Fracture");
  r.Register<FragmentLifetime>("FragmentLifetime");

  // --- platform/render ---

  // --- platform/ui ---
  r.Register<Slider>("Slider");

  // --- platform/audio, platform/minimap ---

  // --- profile ---

  // --- level ---

  // --- garage ---

  // --- frontend ---

  // --- arcade ---
  r.Register<GOdrive>("GOdrive");
  r.Register<GUIDEdrive>("GUIDEdrive");

  // --- scenery ---
}

}  // namespace hw
