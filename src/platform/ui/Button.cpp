#include "platform/ui/Button.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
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
