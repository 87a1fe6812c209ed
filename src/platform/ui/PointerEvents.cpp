/*
 * Forwards pointer callbacks to bindable events. Bindings receive this component rather than the
 * event data, so each handler stores its state first and the bindings read it through held() and
 * lastEvent().
 */
#include "platform/ui/PointerEvents.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void PointerEvents::OnUiPointerDown(const PointerEventData& e) {
  held_ = true;
  last_ = e;
  onPointerDown.Invoke(Arg::Of(this));
}

void PointerEvents::OnUiDrag(const PointerEventData& e) {
  last_ = e;
  onDrag.Invoke(Arg::Of(this));
}

void PointerEvents::OnUiPointerUp(const PointerEventData& e) {
  // Cleared before the call, so release bindings already see held() as false.
  held_ = false;
  last_ = e;
  onPointerUp.Invoke(Arg::Of(this));
}

void PointerEvents::Describe(TypeBuilder& t) {
  t.Field("onPointerDown", &PointerEvents::onPointerDown)
      .Field("onDrag", &PointerEvents::onDrag)
      .Field("onPointerUp", &PointerEvents::onPointerUp);
}

}  // namespace hw
