/*
 * Turns a press on the object into a single backward push, skipped when it has no Rigidbody.
 */
#include "level/Force.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace hw {

void Force::OnMouseDown() {
  auto* body = gameObject()->GetComponent<Rigidbody>();
  if (!body) return;
  body->AddForce(-transform().forward() * kPush, ForceMode::Force);
  body->useGravity = true;
}

}  // namespace hw
