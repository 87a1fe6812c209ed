#pragma once
// An engine's services: one typed table of the parts plugged into the engine (physics, UI, audio,
// rendering) and of the state they keep for it (the render lists, the canvases, the audio pause,
// the registered instances, the profile store in use). The table belongs to one engine and goes
// with it, so two engines in one process never see each other's state and a new engine starts
// from nothing, even at the address of an old one.
//
//   services.Find<PhysicsWorld>()      the one registered, or null
//   services.Get<RenderWorld>()        plain per-engine state, made on first use
//   services.Emplace<UiSystem>(...)    made here and owned by the engine
//   Provide(this) / Withdraw(this)     a system made elsewhere registers itself for its lifetime
//
// A lookup is an index into a vector (each type gets a small number the first time it is used).
#include <cstddef>
#include <utility>
#include <vector>

namespace hw {

namespace services_detail {
size_t NextId();
template <class T>
size_t IdOf() {
  static const size_t id = NextId();
  return id;
}
}  // namespace services_detail

class Services {
 public:
  Services() = default;
  ~Services() { Clear(); }
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  template <class T>
  T* Find() const {
    const size_t id = services_detail::IdOf<T>();
    return id < slots_.size() ? static_cast<T*>(slots_[id]) : nullptr;
  }

  // For state with a default constructor: the engine's one, made the first time it is asked for.
  template <class T>
  T& Get() {
    if (T* t = Find<T>()) return *t;
    return Emplace<T>();
  }

  // Makes a service owned by the engine; owned services are destroyed newest first. One already
  // registered for T stays the one found.
  template <class T, class... A>
  T& Emplace(A&&... args) {
    T* raw = new T(std::forward<A>(args)...);
    owned_.push_back({services_detail::IdOf<T>(), raw, [](void* p) { delete static_cast<T*>(p); }});
    if (!Find<T>()) Provide<T>(raw);
    return *raw;
  }

  // Registers a service that lives elsewhere; it withdraws itself before it goes.
  template <class T>
  void Provide(T* service) {
    const size_t id = services_detail::IdOf<T>();
    if (id >= slots_.size()) slots_.resize(id + 1, nullptr);
    slots_[id] = service;
  }
  template <class T>
  void Withdraw(const T* service) {
    const size_t id = services_detail::IdOf<T>();
    if (id < slots_.size() && slots_[id] == service) slots_[id] = nullptr;
  }

  // Destroys the owned services, newest first (the engine calls this once its scene is gone).
  void Clear();

 private:
  struct Owned {
    size_t id;
    void* object;
    void (*destroy)(void*);
  };
  std::vector<void*> slots_;
  std::vector<Owned> owned_;
};

}  // namespace hw
