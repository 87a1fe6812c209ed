/*
 * Forwards a component's conveniences to its owner and on to the engine, which does the work; they
 * follow the owner pointer unchecked, so the component must be attached first.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hw {

Transform& Component::transform() const { return core_.owner->transform(); }
Engine& Component::engine() const { return core_.owner->engine(); }
Time& Component::time() const { return core_.owner->engine().time(); }
Input& Component::input() const { return core_.owner->engine().input(); }

void Component::SetEnabled(bool on) { core_.owner->engine().SetEnabled(*this, on); }

// The component's own state is tested first, so the owner is asked only for one that is enabled
// and alive.
bool Component::isActiveAndEnabled() const { return core_.enabled && IsAlive() && core_.owner->ActiveInHierarchy(); }

void Component::StartCoroutine(Routine routine) { core_.owner->engine().StartRoutine(*this, std::move(routine)); }

void Component::StopAllCoroutines() { core_.owner->engine().StopRoutines(*this); }

void Component::Destroy(Object* target) const { core_.owner->engine().Destroy(target); }

void Component::Destroy(const Ref<GameObject>& target) const { core_.owner->engine().Destroy(target.get()); }

}  // namespace hw
