#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hw {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
Time& Component::time() const { return owner_->engine().time(); }
Input& Component::input() const { return owner_->engine().input(); }

void Component::SetEnabled(bool on) { owner_->engine().SetEnabled(*this, on); }

bool Component::isActiveAndEnabled() const { return enabled_ && IsAlive() && owner_->ActiveInHierarchy(); }

void Component::StartCoroutine(Routine routine) { owner_->engine().StartRoutine(*this, std::move(routine)); }

void Component::StopAllCoroutines() { owner_->engine().StopRoutines(*this); }

void Component::Destroy(Object* target) const { owner_->engine().Destroy(target); }

void Component::Destroy(const Ref<GameObject>& target) const { owner_->engine().Destroy(target.get()); }

}  // namespace hw
