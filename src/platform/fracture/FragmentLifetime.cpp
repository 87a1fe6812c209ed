/*
 * Adds up scaled frame time, so a fragment's age stands still while the time scale is zero, and
 * destroys the whole object.
 */
#include "platform/fracture/FragmentLifetime.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void FragmentLifetime::Update() {
  age_ += time().deltaTime();
  if (age_ >= lifetime) Destroy(gameObject());
}

void FragmentLifetime::Describe(TypeBuilder& t) { t.Field("lifetime", &FragmentLifetime::lifetime); }

}  // namespace hw
