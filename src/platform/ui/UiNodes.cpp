/*
 * Answers what a pointer or key would reach. The searches walk the nodes from the back, so the
 * first match is the one drawn last.
 */
#include "platform/ui/UiNodes.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Slider.h"

namespace hw {

bool CatchesPointer(const GameObject& o) {
  for (auto* g : o.GetComponents<Graphic>())
    if (g->isActiveAndEnabled() && g->raycastTarget) return true;
  return false;
}

GameObject* TopmostCatcher(const UiNodes& nodes, Vec2 p) {
  // A parent is laid out before its children, so a label on a button is found before the button.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (it->rect.Contains(p) && CatchesPointer(*it->object)) return it->object;
  return nullptr;
}

ModalDialog* TopDialog(const UiNodes& nodes) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (auto* d = it->object->GetComponent<ModalDialog>(); d && d->isActiveAndEnabled()) return d;
  return nullptr;
}

// A control that is inactive or not interactable is passed over, and the next kind on the same
// object is tried.
Component* UsableControl(const GameObject& o) {
  if (auto* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) return b;
  if (auto* s = o.GetComponent<Slider>(); s && s->isActiveAndEnabled() && s->interactable) return s;
  if (auto* d = o.GetComponent<Dropdown>(); d && d->isActiveAndEnabled() && d->interactable) return d;
  return nullptr;
}

}  // namespace hw
