#include "level/Explode.h"

#include "level/BreakSound.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/fracture/Fracture.h"
#include "platform/physics/Collider.h"
#include "shared/Tags.h"

namespace hw {

void Explode::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != tags::kPlayer) return;
  if (BreakSound* sound = BreakSound::instance(engine())) sound->Play();
  // The object leaves the scene here, so the vehicle's other colliders entering in the same step
  // find nothing left to break.
  if (ex) ex->Shatter(gameObject());
}

void Explode::Describe(TypeBuilder& t) { t.Field("ex", &Explode::ex); }

}  // namespace hw
