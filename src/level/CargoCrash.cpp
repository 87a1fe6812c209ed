#include "level/CargoCrash.h"

#include "level/GameUI.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace hw {

void CargoCrash::OnTriggerExit(Collider& other) {
  if (other.gameObject()->tag != kCargoTag) return;
  if (GameUI* hud = GameUI::instance(engine())) hud->CrashDialogShow();
}

}  // namespace hw
