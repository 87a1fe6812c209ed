#pragma once
// A chase camera: it moves its own object behind and above the target, following the target's
// heading and height smoothly, and looks at it. With no target (cleared, or destroyed) it stays
// where it is. The Camera component that renders sits on the same object.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hw {

class Transform;
class TypeBuilder;

class FollowCamera : public Component {
 public:
  Ref<Transform> target;       // what to chase; null: stay put
  float distance = 7.f;        // world units behind the target
  float height = 3.f;          // world units above the target
  float lookAtHeight = 1.f;    // aim this far above the target's origin
  float heightDamping = 2.f;   // per second
  float rotationDamping = 3.f; // per second

  void SetTarget(Transform* t) { target = Ref<Transform>(t); }
  void SetTargetObject(GameObject* o);
  void ClearTarget() { target.reset(); }

  void LateUpdate() override;

  static void Describe(TypeBuilder& t);

 private:
  // A new target, or one that jumped further in a frame than any truck drives (placed at a
  // level's start or a checkpoint), is met at once: easing in from where the camera stood would
  // show the view from inside a hill until it caught up, and not at all while the game is paused
  // under a dialog.
  static constexpr float kJumpDistance = 20.f;  // world units in one frame
  const Transform* chased_ = nullptr;           // compared only, never followed
  Vec3 lastGoal_{0.f};
};

}  // namespace hw
