#pragma once
// Java interop: the few things the host bridge asks of the host's Java runtime, behind one interface
// with two backends (JNI on Android and in the desktop tests; in-process for a C++ stand-in host).
//
// Every operation fails quietly: a missing class, field or method, or a host method that throws,
// gives a null reference or `false`, never an exception or a crash, and leaves no Java exception
// pending. References are owned by JavaRef handles and released when the handle goes.
#include <memory>
#include <string>
#include <string_view>

namespace hw {

// A reference into the host runtime (a class or an object). Destroying it releases the reference.
class JavaRef {
 public:
  virtual ~JavaRef() = default;
  JavaRef(const JavaRef&) = delete;
  JavaRef& operator=(const JavaRef&) = delete;

 protected:
  JavaRef() = default;
};

using JavaRefPtr = std::unique_ptr<JavaRef>;

class JavaInterop {
 public:
  virtual ~JavaInterop() = default;

  // A handle on the class of that name (dotted, "com.example.Player"); null when there is none.
  virtual JavaRefPtr OpenClass(std::string_view className) = 0;

  // The object held by the public static field `field` of `cls`; null when the field is missing,
  // not an object, or holds null.
  virtual JavaRefPtr GetStaticObject(const JavaRef& cls, std::string_view field) = 0;

  // Calls the static method `method` returning void on the class of `object`: with no argument
  // when `arg` is null, else with that one string (UTF-8 here, passed on as a proper Java string).
  // Returns true when the method ran and returned normally; false when it is missing or threw.
  virtual bool CallStaticVoid(const JavaRef& object, std::string_view method, const std::string* arg) = 0;
};

}  // namespace hw
