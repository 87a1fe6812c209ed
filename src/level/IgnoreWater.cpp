#include "level/IgnoreWater.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace hw {

void IgnoreWater::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag == kPlayerTag) ignore = true;
}

void IgnoreWater::OnTriggerExit(Collider& other) {
  if (other.gameObject()->tag == kPlayerTag) ignore = false;
}

}  // namespace hw
