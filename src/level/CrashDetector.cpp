/*
 * Two separate paths lead to the same crash dialog: Update polls the vehicle's roll, and
 * OnTriggerEnter reacts to water. Without a GameUI no dialog appears, but water still releases the
 * camera.
 */
#include "level/CrashDetector.h"

#include "level/GameUI.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/FollowCamera.h"
#include "shared/Tags.h"

namespace hw {

// The bands expect a roll counted from 0 to 360, so a tilt of -80 degrees has to arrive as 280,
// which lies in the first band tested; 60 lies in neither.
bool CrashDetector::IsRolledOver(float roll) { return (roll > 240.f && roll < 300.f) || (roll > 70.f && roll < 180.f); }

void CrashDetector::Update() {
  if (IsRolledOver(transform().eulerAngles().z) && GameUI) GameUI->CrashDialogShow();
}

void CrashDetector::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != tags::kWater) return;
  if (camera) camera->ClearTarget();  // before the dialog: the camera stays where the vehicle sank
  if (GameUI) GameUI->CrashDialogShow();
}

void CrashDetector::Describe(TypeBuilder& t) {
  t.Field("GameUI", &CrashDetector::GameUI).Field("camera", &CrashDetector::camera);
}

}  // namespace hw
