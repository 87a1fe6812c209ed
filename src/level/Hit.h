#pragma once
// An object that a hard impact destroys (a sign post, a barrier), leaving a copy of its wreck
// template where it stood. Only impacts strictly faster than 25 world units per second count.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hw {

class GameObject;
class TypeBuilder;

class Hit : public Component {
 public:
  static constexpr float kImpactSpeed = 25.f;  // world units per second, excluded

  // Scene-set.
  Ref<GameObject> DestroyedObject;  // the wreck template; may be unset. Copied active if it is active itself.

  void OnCollisionEnter(const Collision& collision) override;

  static void Describe(TypeBuilder& t);

 private:
  void DestroyIt();
};

}  // namespace hw
