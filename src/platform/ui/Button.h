#pragma once
// A button: a press on it (or on a child that catches the pointer) tells the nearest canvas above
// it with a click hook (Canvas::onButtonClick), then calls its onClick bindings, operations by
// name set in the scene.
// While held it shows its pressed colour, which tints the graphics on its object; a button that is
// not interactable shows its disabled colour and does nothing.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"

namespace hw {

class Canvas;
class TypeBuilder;

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Event onClick;
  Vec4 normalColor{1.f};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // As if pressed (the automation driver, keyboard shortcuts). Does nothing when not interactable.
  void Click();
  bool pressed() const { return pressed_; }
  Vec4 stateTint() const;

  bool acceptsPointer() const override { return interactable; }
  void OnUiPointerDown(const PointerEventData&) override;
  void OnUiPointerUp(const PointerEventData&) override { pressed_ = false; }
  void OnDisable() override { pressed_ = false; }
  static void Describe(TypeBuilder& t);

 private:
  bool pressed_ = false;
};

}  // namespace hw
