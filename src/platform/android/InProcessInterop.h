#pragma once
// The in-process interop backend: a C++ host (the desktop stand-in, tests) defines "classes" with
// static object fields and static void methods by name, and the host bridge reaches them exactly as
// it reaches Java classes over JNI. An object is represented by its class, which is all the bridge
// needs of it (it only calls static methods on the object's class).
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/android/JavaInterop.h"

namespace hw {

class InProcessClass {
 public:
  using NoArgMethod = std::function<void()>;
  using StringMethod = std::function<void(const std::string&)>;

  explicit InProcessClass(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // Sets the static object field `field` to an object of class `objectClass` (empty: null).
  void SetStaticObject(std::string field, std::string objectClass);
  // Defines a static void method; a method of the same name and shape is replaced. A method may
  // throw to stand for a failing host method: the caller gets `false` and goes on.
  void DefineStatic(std::string method, NoArgMethod fn);
  void DefineStatic(std::string method, StringMethod fn);

 private:
  friend class InProcessInterop;
  std::string name_;
  std::map<std::string, std::string, std::less<>> staticObjects_;
  std::map<std::string, NoArgMethod, std::less<>> noArg_;
  std::map<std::string, StringMethod, std::less<>> withString_;
};

class InProcessInterop final : public JavaInterop {
 public:
  // Defines the class (or returns the existing one). Define classes before the bridge uses them;
  // the backend is not meant to be changed while calls run on another thread.
  InProcessClass& DefineClass(std::string name);

  JavaRefPtr OpenClass(std::string_view className) override;
  JavaRefPtr GetStaticObject(const JavaRef& cls, std::string_view field) override;
  bool CallStaticVoid(const JavaRef& object, std::string_view method, const std::string* arg) override;

  // References handed out and not yet released (a leak check for tests).
  int liveRefs() const { return liveRefs_->load(); }

 private:
  class Ref;
  const InProcessClass* Resolve(const JavaRef& ref) const;

  std::map<std::string, std::shared_ptr<InProcessClass>, std::less<>> classes_;
  std::shared_ptr<std::atomic<int>> liveRefs_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace hw
