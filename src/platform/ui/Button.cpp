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
  Canvas::SoundClick(*this);
  onClick.Invoke(Arg::Of(this));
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
