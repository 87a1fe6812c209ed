#include "platform/ui/Button.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"

namespace hw {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // The canvas hears of it first, so its click sound starts even if the button's bindings leave
  // the scene or switch the canvas off.
  if (Canvas* canvas = ClickHookAbove()) canvas->onButtonClick.Invoke(Arg::Of(this));
  onClick.Invoke(Arg::Of(this));
}

// The nearest canvas above that has a click hook: a dialog with its own canvas (a prefab placed in
// a scene) sounds like the rest of the scene's UI without wiring of its own.
Canvas* Button::ClickHookAbove() const {
  for (GameObject* o = gameObject(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->onButtonClick.size() > 0) return c;
  return nullptr;
}

Vec4 Button::stateTint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::OnUiPointerDown(const PointerEventData&) {
  pressed_ = true;
  Click();
}

void Button::Describe(TypeBuilder& t) {
  t.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Op("Click", &Button::Click);
}

}  // namespace hw
