#pragma once
// Pointer events of a touch area (the garage's turntable): bindings called on the press, on every
// frame the pointer is held after it (drag) and on the release. Each receives this component.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"

namespace hw {

class TypeBuilder;

class PointerEvents : public Component, public PointerHandler {
 public:
  Event onPointerDown;
  Event onDrag;
  Event onPointerUp;

  bool held() const { return held_; }
  const PointerEventData& lastEvent() const { return last_; }

  void OnUiPointerDown(const PointerEventData& e) override;
  void OnUiDrag(const PointerEventData& e) override;
  void OnUiPointerUp(const PointerEventData& e) override;
  static void Describe(TypeBuilder& t);

 private:
  bool held_ = false;
  PointerEventData last_;
};

}  // namespace hw
