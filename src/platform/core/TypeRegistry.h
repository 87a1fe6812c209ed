#pragma once
// The registry of component types: a factory, the fields a scene file may set (by their code names)
// and the operations that UI bindings and the host may call by name. Every type registers once,
// through a static `Describe(TypeBuilder&)` of its own; the app's registry file lists every type.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"

namespace hw {

class FieldReader;
class GameObject;

template <class T, class = void>
struct FieldTraits;  // specialised per field type in FieldTraits.h (and by other platform folders)

// Maps every object, transform and component of a copied template to its copy.
struct RefRemap {
  std::unordered_map<const Object*, Object*> map;
  template <class T>
  T* Map(T* p) const {
    if (!p) return nullptr;
    auto it = map.find(p);
    return it == map.end() ? p : static_cast<T*>(it->second);
  }
};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
  std::function<void(const Component&, Component&, const RefRemap&)> copy;
  std::function<nlohmann::json(const Component&)> write;
};

enum class ArgKind { None, String, Number, Bool, Object, Component };

struct OpInfo {
  std::string name;
  ArgKind takes = ArgKind::None;
  // Returns false when the argument cannot be converted to what the operation takes.
  std::function<bool(Component&, const Arg&)> invoke;
};

struct TypeInfo {
  std::string name;
  std::type_index id = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  uint8_t hooks = 0;
  int order = 0;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  const FieldInfo* FindField(std::string_view n) const;
  const OpInfo* FindOp(std::string_view n) const;
  bool IsInstance(const Component& c) const { return std::type_index(typeid(c)) == id; }
};

class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& Global();

  // Registers T under `name` (again is a no-op) and lets T describe its fields and operations.
  template <class T>
  TypeInfo& Register(std::string name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index id) const;
  std::vector<const TypeInfo*> All() const;

 private:
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byId_;
};

}  // namespace hw

// Register is defined at the end of TypeBuilder.h, where both classes are complete whichever of
// the two headers a file includes first.
#include "platform/core/TypeBuilder.h"
