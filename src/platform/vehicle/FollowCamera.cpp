/*
 * Places the camera once per LateUpdate from the target's position and yaw, easing yaw and height
 * separately while the distance behind stays fixed.
 */
#include "platform/vehicle/FollowCamera.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void FollowCamera::LateUpdate() {
  Transform* t = target.get();
  if (!t) return;
  float dt = time().deltaTime();
  Vec3 goal = t->position();
  // The first call counts as a jump too, since chased_ starts null.
  bool jumped = t != chased_ || glm::distance(goal, lastGoal_) > kJumpDistance;
  chased_ = t;
  lastGoal_ = goal;
  // The damping times dt is the share of the gap closed in a frame: 3 per second over 0.02 s
  // closes 6%.
  float yaw = jumped ? t->eulerAngles().y
                     : math::LerpAngle(transform().eulerAngles().y, t->eulerAngles().y, rotationDamping * dt);
  float y = jumped ? goal.y + height : math::Lerp(transform().position().y, goal.y + height, heightDamping * dt);
  // `back` runs along the heading, so subtracting it from the goal lands behind the target.
  Vec3 back = math::AngleAxis(yaw, math::kUp) * math::kForward * distance;
  Vec3 pos = goal - back;
  pos.y = y;
  transform().SetPosition(pos);
  transform().LookAt(goal + Vec3(0, lookAtHeight, 0));
}

void FollowCamera::SetTargetObject(GameObject* o) { SetTarget(o ? &o->transform() : nullptr); }

void FollowCamera::Describe(TypeBuilder& t) {
  t.Field("target", &FollowCamera::target)
      .Field("distance", &FollowCamera::distance)
      .Field("height", &FollowCamera::height)
      .Field("lookAtHeight", &FollowCamera::lookAtHeight)
      .Field("heightDamping", &FollowCamera::heightDamping)
      .Field("rotationDamping", &FollowCamera::rotationDamping)
      .Op("ClearTarget", &FollowCamera::ClearTarget)
      .Op("SetTarget", &FollowCamera::SetTargetObject);
}

}  // namespace hw
