#pragma once
// A component that is unique in its scene publishes itself through a static instance():
//   class GameUI : public Component, public RegisteredInstance<GameUI> {
//     void Awake() override { if (!RegisterInstance()) return; ... }
//   };
// Public read, private write. A second one created while the first still exists destroys its own
// object and leaves the first registered. A destroyed instance reads as absent, so a reloaded scene
// registers anew. RegisterUnconditionally() is for components that take the place whenever they start.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace hw {

template <class T>
class RegisteredInstance {
 public:
  static T* instance() { return instance_.get(); }
  static T* GetInstance() { return instance_.get(); }

 protected:
  // Returns false when another instance already holds the place; this object is then destroyed.
  bool RegisterInstance() {
    T* self = static_cast<T*>(this);
    if (T* current = instance_.get(); current && current != self) {
      self->engine().Destroy(self->gameObject());
      return false;
    }
    instance_ = Ref<T>(self);
    return true;
  }
  void RegisterUnconditionally() { instance_ = Ref<T>(static_cast<T*>(this)); }

 private:
  static inline Ref<T> instance_;
};

}  // namespace hw
