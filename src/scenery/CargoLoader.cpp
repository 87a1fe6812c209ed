/*
 * Looks for the vehicle at each physics step until one is found, then does the whole transfer in
 * that step and never again. The zone and the boxes go through the same conversion: a pose
 * relative to this object is worked out, then applied relative to the vehicle. The zone becomes a
 * child of the vehicle, while the boxes stay separate bodies.
 */
#include "scenery/CargoLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"

namespace hw {

GameObject* CargoLoader::FindVehicle() const {
  for (GameObject* o : engine().FindGameObjectsWithTag(vehicleTag))
    if (o->ActiveInHierarchy() && o->GetComponent<Rigidbody>()) return o;
  return nullptr;
}

void CargoLoader::FixedUpdate() {
  if (loaded_) return;
  GameObject* v = FindVehicle();
  if (!v) return;  // not up yet: try again next step
  loaded_ = true;
  vehicle_ = Ref<GameObject>(v);
  Transform& layout = transform();
  Transform& carrier = v->transform();
  Quat layoutInverse = glm::inverse(layout.rotation());
  auto local = [&](const Transform& t, Vec3& p, Quat& q) {
    p = layout.InverseTransformPoint(t.position());
    q = layoutInverse * t.rotation();
  };

  if (GameObject* z = zone.get()) {
    Vec3 p;
    Quat q;
    local(z->transform(), p, q);
    // Off and on again, so the physics takes the zone as part of the vehicle's body.
    bool wasActive = z->activeSelf();
    z->SetActive(false);
    z->transform().SetParent(&carrier, false);
    z->transform().SetLocalPosition(p);
    z->transform().SetLocalRotation(q);
    z->SetActive(wasActive);
  }

  // Not null: FindVehicle returns only objects that have a Rigidbody.
  auto* carrierBody = v->GetComponent<Rigidbody>();
  for (auto& box : cargo) {
    GameObject* b = box.get();
    if (!b) continue;
    Vec3 p;
    Quat q;
    local(b->transform(), p, q);
    b->transform().SetPositionAndRotation(carrier.TransformPoint(p), carrier.rotation() * q);
    if (auto* body = b->GetComponent<Rigidbody>()) {
      // The boxes take on the vehicle's velocity, so one that is already moving does not drive out
      // from under them.
      body->SetVelocity(carrierBody->velocity());
      body->SetAngularVelocity(Vec3(0.f));
    }
  }
}

void CargoLoader::Describe(TypeBuilder& t) {
  t.Field("zone", &CargoLoader::zone).Field("cargo", &CargoLoader::cargo).Field("vehicleTag", &CargoLoader::vehicleTag);
}

}  // namespace hw
