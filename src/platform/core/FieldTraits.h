#pragma once
// How each field type is read from a scene file, copied when a template is instantiated, and written
// out for inspection. Other platform folders add their own field types by specialising FieldTraits.
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace hw {

// A field value that does not fit its field; the loader adds file, object path and field name.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class FieldReader {
 public:
  virtual ~FieldReader() = default;
  // References resolve once the whole tree exists. `bind` gets the object at `path`; a path that
  // names nothing fails the load.
  virtual void DeferObject(const std::string& path, std::function<void(GameObject&)> bind) = 0;
  [[noreturn]] static void Fail(const std::string& message) { throw FieldError(message); }
};

namespace detail {
inline std::string JsonTypeName(const nlohmann::json& j) { return j.type_name(); }
inline void Expect(bool ok, const char* what, const nlohmann::json& j) {
  if (!ok) FieldReader::Fail(std::string("expected ") + what + ", got " + JsonTypeName(j));
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static void Read(const nlohmann::json& j, bool& out, FieldReader&) {
    detail::Expect(j.is_boolean(), "true or false", j);
    out = j.get<bool>();
  }
  static void Copy(const bool& s, bool& d, const RefRemap&) { d = s; }
  static nlohmann::json Write(const bool& v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& j, T& out, FieldReader&) {
    detail::Expect(j.is_number_integer(), "a whole number", j);
    // A number the field cannot hold is an error, not a silently wrapped value.
    const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>()) : std::in_range<T>(j.get<int64_t>());
    if (!fits)
      FieldReader::Fail("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                        std::to_string(std::numeric_limits<T>::max()) + ", got " + j.dump());
    out = j.get<T>();
  }
  static void Copy(const T& s, T& d, const RefRemap&) { d = s; }
  static nlohmann::json Write(const T& v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const nlohmann::json& j, T& out, FieldReader&) {
    detail::Expect(j.is_number(), "a number", j);
    out = j.get<T>();
  }
  static void Copy(const T& s, T& d, const RefRemap&) { d = s; }
  static nlohmann::json Write(const T& v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const nlohmann::json& j, T& out, FieldReader&) {
    detail::Expect(j.is_number_integer(), "a whole number", j);
    out = static_cast<T>(j.get<int>());
  }
  static void Copy(const T& s, T& d, const RefRemap&) { d = s; }
  static nlohmann::json Write(const T& v) { return static_cast<int>(v); }
};

template <>
struct FieldTraits<std::string> {
  static void Read(const nlohmann::json& j, std::string& out, FieldReader&) {
    detail::Expect(j.is_string(), "a string", j);
    out = j.get<std::string>();
  }
  static void Copy(const std::string& s, std::string& d, const RefRemap&) { d = s; }
  static nlohmann::json Write(const std::string& v) { return v; }
};

template <int N>
struct VecFieldTraits {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Read(const nlohmann::json& j, V& out, FieldReader&) {
    bool ok = j.is_array() && j.size() == static_cast<size_t>(N);
    if (ok)
      for (auto& e : j) ok = ok && e.is_number();
    detail::Expect(ok, N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[r, g, b, a]", j);
    for (int i = 0; i < N; ++i) out[i] = j[static_cast<size_t>(i)].get<float>();
  }
  static void Copy(const V& s, V& d, const RefRemap&) { d = s; }
  static nlohmann::json Write(const V& v) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};
template <>
struct FieldTraits<Vec2> : VecFieldTraits<2> {};
template <>
struct FieldTraits<Vec3> : VecFieldTraits<3> {};
template <>
struct FieldTraits<Vec4> : VecFieldTraits<4> {};

// References: a path of object names from the scene root (or from a prefab's root inside a prefab),
// or null. A component reference names the object; the first component of the field's type on it is used.
template <class T>
struct FieldTraits<Ref<T>> {
  static void Read(const nlohmann::json& j, Ref<T>& out, FieldReader& r) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    detail::Expect(j.is_string(), "an object path or null", j);
    std::string path = j.get<std::string>();
    r.DeferObject(path, [&out, path](GameObject& o) {
      if constexpr (std::is_same_v<T, GameObject>) {
        out = Ref<GameObject>(&o);
      } else {
        T* c = o.GetComponent<T>();
        if (!c) FieldReader::Fail("object '" + path + "' has no component of the field's type");
        out = Ref<T>(c);
      }
    });
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, const RefRemap& m) { d = Ref<T>(m.Map(s.get())); }
  static nlohmann::json Write(const Ref<T>& v) {
    if (!v) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
      return v->Path();
    else
      return v->gameObject()->Path();
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& out, FieldReader& r) {
    detail::Expect(j.is_array(), "an array", j);
    out.clear();
    out.resize(j.size());  // sized once: deferred references keep pointing at these elements
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldTraits<T>::Read(j[i], out[i], r);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, const RefRemap& m) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(s[i], d[i], m);
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& e : v) a.push_back(FieldTraits<T>::Write(e));
    return a;
  }
};

template <>
struct FieldTraits<Event> {
  static void Read(const nlohmann::json& j, Event& out, FieldReader& r);
  static void Copy(const Event& s, Event& d, const RefRemap& m);
  static nlohmann::json Write(const Event& v);
};

}  // namespace hw
