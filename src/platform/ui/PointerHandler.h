#pragma once
// A UI component that reacts to the pointer: it gets the press when the topmost element under the
// pointer is its object or a child of it, then drags while the pointer is held and the release.
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace hw {

struct PointerEventData {
  Vec2 position{0.f};   // window pixels
  Vec2 delta{0.f};      // since the previous event
  Vec2 pressPosition{0.f};
  UiRect rect;          // the handler's element when it was pressed
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // False: the press is swallowed by the element but nothing happens (a disabled button).
  virtual bool acceptsPointer() const { return true; }
  virtual void OnUiPointerDown(const PointerEventData&) {}
  virtual void OnUiDrag(const PointerEventData&) {}
  virtual void OnUiPointerUp(const PointerEventData&) {}
};

}  // namespace hw
