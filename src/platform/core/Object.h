#pragma once
// Base of everything in the scene graph, and the weak handle that reads as absent once its target is destroyed.
#include <cstdint>
#include <memory>

#include "platform/core/CoreAccess.h"

namespace hw {

// Shared between an object and every Ref to it. `alive` turns false the moment Destroy is called;
// the object's memory lives on until the end of the frame, so raw pointers taken earlier in the
// frame stay valid, but every Ref reads as absent from then on.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<LifeToken>& life() const { return life_; }

  // Turns every Ref to this object absent (the scene graph does this at Destroy).
  void MarkDestroyed(CoreAccess) { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_;
};

// A weak reference to a GameObject or Component. Test it like a pointer: a destroyed target reads as null.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), token_(p ? p->life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.get()), token_(ptr_ ? ptr_->life() : nullptr) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_ = nullptr; token_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace hw
