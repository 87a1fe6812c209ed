#pragma once
// A component that is unique in its scene publishes itself through its engine:
//   class GameUI : public Component, public RegisteredInstance<GameUI> {
//     void Awake() override { if (!RegisterInstance()) return; ... }
//   };
//   GameUI::instance(engine())
// Public read, private write. A second one created while the first still exists destroys its own
// object and leaves the first registered. A destroyed instance reads as absent, so a reloaded scene
// registers anew. RegisterUnconditionally() is for components that take the place whenever they start.
// The place is kept among the engine's services, so each engine has its own.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hw {

template <class T>
class RegisteredInstance {
 public:
  static T* instance(const Engine& engine) {
    const Place* p = engine.services().template Find<Place>();
    return p ? p->current.get() : nullptr;
  }
  static T* GetInstance(const Engine& engine) { return instance(engine); }

 protected:
  // Returns false when another instance already holds the place; this object is then destroyed.
  bool RegisterInstance() {
    T* self = static_cast<T*>(this);
    Place& place = self->engine().services().template Get<Place>();
    if (T* current = place.current.get(); current && current != self) {
      self->engine().Destroy(self->gameObject());
      return false;
    }
    place.current = Ref<T>(self);
    return true;
  }
  void RegisterUnconditionally() {
    T* self = static_cast<T*>(this);
    self->engine().services().template Get<Place>().current = Ref<T>(self);
  }

 private:
  struct Place {
    Ref<T> current;
  };
};

}  // namespace hw
