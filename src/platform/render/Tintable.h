#pragma once
// Something drawn in a colour that an animation may change (a mesh renderer, a UI text or image).
#include "platform/core/Math.h"

namespace hw {

class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Vec4 tint() const = 0;
  virtual void SetTint(const Vec4& color) = 0;
};

}  // namespace hw
