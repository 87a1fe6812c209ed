#pragma once
// A simple smooth-follow camera: trails its target 5 units behind its heading and settles 2.4
// units above it, following turns and height with a damping rate of 4 per second. Runs after all
// per-frame updates, so it sees where the target ended up this frame.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class Transform;
class TypeBuilder;

class BasicCameraScript : public Component {
 public:
  static constexpr float kDistance = 5.f;
  static constexpr float kHeight = 2.4f;
  static constexpr float kDamping = 4.f;

  void LateUpdate() override;
  void SetTarget(Transform* t) { target_ = Ref<Transform>(t); }

  static void Describe(TypeBuilder& t);

 private:
  Ref<Transform> target_;  // stored with the scene
};

}  // namespace hw
