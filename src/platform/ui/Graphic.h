#pragma once
// A drawn UI element: a colour, whether it catches the pointer, and how it paints itself into its
// rectangle. Graphics are drawn parent first, then children in order; the last drawn is on top.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Tintable.h"
#include "platform/ui/UiPainter.h"

namespace hw {

class TypeBuilder;

class Graphic : public Component, public Tintable {
 public:
  Vec4 color{1.f};
  bool raycastTarget = true;  // catches the pointer (and so covers what is beneath)

  // `tint` is the state colour of a button on the same object (white otherwise).
  virtual void Paint(UiPainter& painter, const UiRect& rect, const Vec4& tint) = 0;

  Vec4 tint() const override { return color; }
  void SetTint(const Vec4& c) override { color = c; }

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
