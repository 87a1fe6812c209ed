/*
 * Filters trigger exits by the leaving object's tag and raises the crash dialog, provided a GameUI
 * instance exists.
 */
#include "level/CargoCrash.h"

#include "level/GameUI.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "shared/Tags.h"

namespace hw {

void CargoCrash::OnTriggerExit(Collider& other) {
  if (other.gameObject()->tag != tags::kCargo) return;
  if (GameUI* hud = GameUI::instance(engine())) hud->CrashDialogShow();
}

}  // namespace hw
