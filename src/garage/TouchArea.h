#pragma once
// The showroom's touch-sensitive area. Its pointer events (press and drag) call Touching(); while
// the pointer is not held it also calls Touching() once per frame, so a released turntable keeps
// coasting. A press held somewhere else (an arrow, a button) leaves the turntable alone.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class RotateObject;
class TypeBuilder;

class TouchArea : public Component {
 public:
  Ref<RotateObject> RotateInterface;  // scene-set
  bool coast_every_frame = true;      // scene-set: call Touching() on frames the pointer is up

  void Touching();
  void Update() override;

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
