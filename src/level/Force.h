#pragma once
// An object that a tap pushes away backwards and lets fall: a force of 600 against its forward
// axis on its rigid body, with gravity switched on.
#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class Force : public Component {
 public:
  static constexpr float kPush = 600.f;  // newtons

  void OnMouseDown() override;

  static void Describe(TypeBuilder&) {}
};

}  // namespace hw
