#pragma once
// Routines: C++20 coroutines tied to a component. A member function returns Routine and waits with
//   co_await NextFrame();                       // resume next frame, after Update
//   co_await WaitUntil([&] { return done; });   // resume on the first frame the condition holds
// Started by Component::StartCoroutine, a routine runs at once up to its first wait.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace hw {

class Routine {
 public:
  struct promise_type {
    std::function<bool()> waitUntil;  // empty: resume next frame
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool done() const { return !h_ || h_.done(); }
  // Resumes when its wait is over. Returns false once finished. What the routine or its wait
  // condition throws ends the routine and is passed on (the engine's call gate logs it).
  bool Step();
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }

 private:
  Handle h_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept { h.promise().waitUntil = {}; }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().waitUntil = std::move(condition); }
  void await_resume() const noexcept {}
};

}  // namespace hw
