/*
 * Looks up the GOdrive once in Start, then hands it both input axes on each Update.
 */
#include "arcade/GUIDEdrive.h"

#include "arcade/GOdrive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace hw {

void GUIDEdrive::Start() { vechileGUIDE = Ref<GOdrive>(gameObject()->GetComponent<GOdrive>()); }

void GUIDEdrive::Update() {
  // With no GOdrive found, neither axis is read.
  if (!vechileGUIDE) return;
  vechileGUIDE->SetThrust(input().GetAxis("Vertical"));
  vechileGUIDE->SetSteering(input().GetAxis("Horizontal"));
}

}  // namespace hw
