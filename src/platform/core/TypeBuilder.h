#pragma once
// Used inside a component type's `static void Describe(TypeBuilder& t)`:
//   t.Field("speed", &Truck::speed).Op("Boost", &Truck::Boost);
// A derived type calls its base's Describe first to inherit the base's fields and operations.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace hw {

class GameObject;

namespace detail {

bool ArgToNumber(const Arg& a, double& out);
Component* ArgToComponent(const Arg& a, Component* (*fromObject)(GameObject&));
template <class C>
Component* FindComponentOn(GameObject& o) {
  return o.GetComponent<C>();
}

template <class A>
struct ArgConv;  // turns an Arg into an operation's parameter

template <>
struct ArgConv<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static bool From(const Arg& a, std::string& out);
};
template <class N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
struct ArgConv<N> {
  static constexpr ArgKind kind = ArgKind::Number;
  static bool From(const Arg& a, N& out) {
    double d;
    if (!ArgToNumber(a, d) || std::isnan(d)) return false;
    if constexpr (std::is_integral_v<N>) {
      // Out-of-range numbers from the host are refused rather than wrapped (the cast would be undefined).
      if (d < static_cast<double>(std::numeric_limits<N>::min()) || d > static_cast<double>(std::numeric_limits<N>::max()))
        return false;
    }
    out = static_cast<N>(d);
    return true;
  }
};
template <>
struct ArgConv<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool From(const Arg& a, bool& out);
};
template <>
struct ArgConv<GameObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static bool From(const Arg& a, GameObject*& out);
};
template <class C>
  requires std::is_base_of_v<Component, C>
struct ArgConv<C*> {
  static constexpr ArgKind kind = ArgKind::Component;
  static bool From(const Arg& a, C*& out) {
    Component* c = ArgToComponent(a, [](GameObject& o) -> Component* { return FindComponentOn<C>(o); });
    out = dynamic_cast<C*>(c);
    return out != nullptr;
  }
};
}  // namespace detail

// A ceiling on a field of plain values that sizes memory: a count, a resolution, a list's length,
// each side of a picture. A scene value above it fails the load (the loader names file, object, component and
// field), rather than asking for gigabytes.
struct AtMost {
  int64_t limit;
};

namespace detail {
[[noreturn]] void FailAboveCeiling(int64_t limit, double got);
template <class F>
double SizeOf(const F& v) {
  if constexpr (std::is_arithmetic_v<F>) return static_cast<double>(v);
  else if constexpr (requires { v.size(); }) return static_cast<double>(v.size());
  else return static_cast<double>(std::max(v.x, v.y));  // a picture's width and height
}
}  // namespace detail

class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class C, class F>
  TypeBuilder& Field(std::string name, F C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const nlohmann::json& j, FieldReader& r) {
      FieldTraits<F>::Read(j, static_cast<C&>(c).*member, r);
    };
    f.copy = [member](const Component& s, Component& d, const RefRemap& m) {
      FieldTraits<F>::Copy(static_cast<const C&>(s).*member, static_cast<C&>(d).*member, m);
    };
    f.write = [member](const Component& c) { return FieldTraits<F>::Write(static_cast<const C&>(c).*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C, class F>
  TypeBuilder& Field(std::string name, F C::*member, AtMost most) {
    Field(std::move(name), member);
    FieldInfo& f = info_.fields.back();
    f.read = [member, most](Component& c, const nlohmann::json& j, FieldReader& r) {
      F value{};
      FieldTraits<F>::Read(j, value, r);
      const double size = detail::SizeOf(value);
      if (size > static_cast<double>(most.limit)) detail::FailAboveCeiling(most.limit, size);
      static_cast<C&>(c).*member = std::move(value);
    };
    return *this;
  }

  // A field kept by the component behind a getter and a setter, because its live value lives
  // elsewhere (a body's velocity in the physics world): scene files and copies go through the
  // setter, and reading the field (the automation's "field" command) asks the getter.
  template <class C, class F, class S>
  TypeBuilder& Property(std::string name, F (C::*get)() const, void (C::*set)(S)) {
    using V = std::remove_cvref_t<F>;
    FieldInfo f;
    f.name = std::move(name);
    f.read = [set](Component& c, const nlohmann::json& j, FieldReader& r) {
      V value{};
      FieldTraits<V>::Read(j, value, r);
      (static_cast<C&>(c).*set)(value);
    };
    f.copy = [get, set](const Component& s, Component& d, const RefRemap& m) {
      V value{};
      FieldTraits<V>::Copy((static_cast<const C&>(s).*get)(), value, m);
      (static_cast<C&>(d).*set)(value);
    };
    f.write = [get](const Component& c) { return FieldTraits<V>::Write((static_cast<const C&>(c).*get)()); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C, class R>
  TypeBuilder& Op(std::string name, R (C::*fn)()) {
    info_.ops.push_back({std::move(name), ArgKind::None, [fn](Component& c, const Arg&) {
                           (static_cast<C&>(c).*fn)();
                           return true;
                         }});
    return *this;
  }

  template <class C, class R, class A>
  TypeBuilder& Op(std::string name, R (C::*fn)(A)) {
    using P = std::remove_cvref_t<A>;
    info_.ops.push_back({std::move(name), detail::ArgConv<P>::kind, [fn](Component& c, const Arg& a) {
                           P value{};
                           if (!detail::ArgConv<P>::From(a, value)) return false;
                           (static_cast<C&>(c).*fn)(value);
                           return true;
                         }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

}  // namespace hw

namespace hw {

template <class T>
TypeInfo& TypeRegistry::Register(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  if (auto it = byId_.find(typeid(T)); it != byId_.end()) return *it->second;
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->id = typeid(T);
  info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  info->hooks = HooksOf<T>();
  info->order = T::kExecutionOrder;
  if constexpr (requires(TypeBuilder& b) { T::Describe(b); }) {
    TypeBuilder builder(*info);
    T::Describe(builder);
  }
  TypeInfo& ref = *info;
  byId_[typeid(T)] = info.get();
  byName_[std::move(name)] = std::move(info);
  return ref;
}

}  // namespace hw
