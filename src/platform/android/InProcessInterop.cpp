/*
 * Answers the bridge's calls from name-keyed tables of C++ callbacks. OpenClass and
 * GetStaticObject hand out counted Ref handles, and the later calls turn such a handle back into
 * its class through Resolve before looking up a field or method. A failed lookup gives null or
 * false at the step where it happens, so nothing is created on demand except by DefineClass.
 */
#include "platform/android/InProcessInterop.h"

namespace hw {

void InProcessClass::SetStaticObject(std::string field, std::string objectClass) {
  staticObjects_[std::move(field)] = std::move(objectClass);
}

void InProcessClass::DefineStatic(std::string method, NoArgMethod fn) { noArg_[std::move(method)] = std::move(fn); }

void InProcessClass::DefineStatic(std::string method, StringMethod fn) {
  withString_[std::move(method)] = std::move(fn);
}

// A reference to a class or to an object of it; it keeps the class alive and counts itself.
class InProcessInterop::Ref final : public JavaRef {
 public:
  Ref(std::shared_ptr<InProcessClass> cls, std::shared_ptr<std::atomic<int>> counter)
      : cls_(std::move(cls)), counter_(std::move(counter)) {
    ++*counter_;
  }
  ~Ref() override { --*counter_; }
  const InProcessClass* cls() const { return cls_.get(); }

 private:
  std::shared_ptr<InProcessClass> cls_;
  // Shared with the backend rather than pointed to, so a handle that outlives the backend can
  // still count itself down.
  std::shared_ptr<std::atomic<int>> counter_;
};

InProcessClass& InProcessInterop::DefineClass(std::string name) {
  auto it = classes_.find(name);
  if (it == classes_.end()) {
    // The class takes a copy of the name here because the next line moves the original into the
    // map key.
    auto cls = std::make_shared<InProcessClass>(name);
    it = classes_.emplace(std::move(name), std::move(cls)).first;
  }
  return *it->second;
}

const InProcessClass* InProcessInterop::Resolve(const JavaRef& ref) const {
  // A reference made by another backend fails the cast and comes out as null, which callers treat
  // as a failed call.
  auto* own = dynamic_cast<const Ref*>(&ref);
  return own ? own->cls() : nullptr;
}

JavaRefPtr InProcessInterop::OpenClass(std::string_view className) {
  auto it = classes_.find(className);
  if (it == classes_.end()) return nullptr;
  return std::make_unique<Ref>(it->second, liveRefs_);
}

JavaRefPtr InProcessInterop::GetStaticObject(const JavaRef& cls, std::string_view field) {
  const InProcessClass* c = Resolve(cls);
  if (!c) return nullptr;
  auto f = c->staticObjects_.find(field);
  // The field holds only a class name, looked up at each call, so the object's class may be
  // defined after the field is set.
  if (f == c->staticObjects_.end() || f->second.empty()) return nullptr;
  auto objectClass = classes_.find(f->second);
  if (objectClass == classes_.end()) return nullptr;
  return std::make_unique<Ref>(objectClass->second, liveRefs_);
}

bool InProcessInterop::CallStaticVoid(const JavaRef& object, std::string_view method, const std::string* arg) {
  const InProcessClass* c = Resolve(object);
  if (!c) return false;
  try {
    // The two shapes live in separate tables: a method defined only without an argument is not
    // found when one is passed, and the reverse. An empty function counts as missing.
    if (arg) {
      auto m = c->withString_.find(method);
      if (m == c->withString_.end() || !m->second) return false;
      m->second(*arg);
    } else {
      auto m = c->noArg_.find(method);
      if (m == c->noArg_.end() || !m->second) return false;
      m->second();
    }
    return true;
  } catch (...) {
    // A throwing host method is a failed call, like a Java exception over JNI.
    return false;
  }
}

}  // namespace hw
