#pragma once
// The HUD's camera button: toggles between the outside camera and the player vehicle's inside camera.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class TypeBuilder;

class CameraSwitch : public Component {
 public:
  Ref<GameObject> mainCamera;  // the outside camera

  void ClickSwitchCamera();
  static void Describe(TypeBuilder& t);
};

}  // namespace hw
