/*
 * Each late update eases the camera's yaw and height toward the target's, places it behind the
 * target and then aims it. Without a target the camera stays where it is.
 */
#include "level/BasicCameraScript.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void BasicCameraScript::LateUpdate() {
  Transform* target = target_.get();
  if (!target) return;
  float dt = time().deltaTime();
  float wantedAngle = target->eulerAngles().y;
  float wantedHeight = target->position().y + kHeight;
  Transform& self = transform();
  // The step is a share of the remaining gap: a 0.02 s frame covers 4 * 0.02 = 8% of it. LerpAngle
  // goes the short way round, so 350 to 10 degrees passes through 0.
  float angle = math::LerpAngle(self.eulerAngles().y, wantedAngle, kDamping * dt);
  float height = math::Lerp(self.position().y, wantedHeight, kDamping * dt);
  Vec3 pos = target->position() - math::AngleAxis(angle, math::kUp) * math::kForward * kDistance;
  pos.y = height;
  // Move first: LookAt aims from the position set here.
  self.SetPosition(pos);
  self.LookAt(target->position(), math::kUp);
}

void BasicCameraScript::Describe(TypeBuilder& t) { t.Field("target", &BasicCameraScript::target_); }

}  // namespace hw
