/*
 * Sums frame time and requests the object's destruction once the total reaches destroyTime, so a
 * zero destroyTime does it on the first update.
 */
#include "level/destroyAfter.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void destroyAfter::Update() {
  timer_ += time().deltaTime();
  if (destroyTime <= timer_) Destroy(gameObject());
}

void destroyAfter::Describe(TypeBuilder& t) { t.Field("destroyTime", &destroyAfter::destroyTime); }

}  // namespace hw
