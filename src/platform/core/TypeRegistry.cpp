/*
 * Looks up component types and their fields and operations by name, converts loosely typed
 * arguments into what an operation takes, and joins the two in events. Reading an event from JSON
 * resolves its type and operation names at once and its target object later, through the reader.
 * Calling the event then finds a fitting component on the target and invokes the operation through
 * the call gate. Bindings keep plain pointers to the registry's type and operation entries, so
 * those must stay in place while events use them.
 */
#include "platform/core/TypeRegistry.h"

#include <charconv>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/core/CallGate.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"

namespace hw {

// The first match wins, so when a type describes its base first and then repeats a name, the
// base's field is the one found.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
  // Built on the first call, so it is ready even for code that runs before main.
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : byName_) out.push_back(t.get());
  return out;
}

// ---------------------------------------------------------------- arguments

Arg Arg::Of(GameObject* o) {
  Arg a;
  a.kind = Kind::Object;
  a.object = Ref<GameObject>(o);
  return a;
}

Arg Arg::Of(Component* c) {
  Arg a;
  a.kind = Kind::Component;
  a.component = Ref<Component>(c);
  return a;
}

std::string Arg::Describe() const {
  switch (kind) {
    case Kind::None: return "(none)";
    case Kind::String: return "\"" + text + "\"";
    case Kind::Number: return fmt::format("{}", number);
    case Kind::Object: return object ? "object '" + object->Path() + "'" : "(missing object)";
    case Kind::Component: return component ? "component on '" + component->gameObject()->Path() + "'" : "(missing component)";
  }
  return "?";
}

namespace detail {

bool ArgConv<std::string>::From(const Arg& a, std::string& out) {
  if (a.kind == Arg::Kind::String) {
    out = a.text;
    return true;
  }
  if (a.kind == Arg::Kind::Number) {
    out = fmt::format("{}", a.number);
    return true;
  }
  return false;
}

void FailAboveCeiling(int64_t limit, double got) {
  // Going through an integer prints 5000 rather than 5000.000000. From 1e15 up the double is
  // printed itself, as a cast beyond the range of int64_t is undefined.
  std::string value = got < 1e15 ? std::to_string(static_cast<int64_t>(got)) : std::to_string(got);
  FieldReader::Fail("at most " + std::to_string(limit) + " allowed, got " + value);
}

// Text counts only if all of it is a number: "12" gives 12, while "12px", " 12" and empty text are
// refused. A refused call may still have written out, so callers must go by the result.
bool ArgToNumber(const Arg& a, double& out) {
  if (a.kind == Arg::Kind::Number) {
    out = a.number;
    return true;
  }
  if (a.kind == Arg::Kind::String) {
    const char* b = a.text.data();
    const char* e = b + a.text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
  }
  return false;
}

// Besides the exact words, anything ArgToNumber accepts will do: "0" gives false, "2" gives true,
// and "yes" is refused.
bool ArgConv<bool>::From(const Arg& a, bool& out) {
  double d;
  if (a.kind == Arg::Kind::String && (a.text == "true" || a.text == "false")) {
    out = a.text == "true";
    return true;
  }
  if (!ArgToNumber(a, d)) return false;
  out = d != 0.0;
  return true;
}

// Other kinds leave out untouched, so it must come in null for them to be refused; TypeBuilder::Op
// passes it that way.
bool ArgConv<GameObject*>::From(const Arg& a, GameObject*& out) {
  if (a.kind == Arg::Kind::Object) out = a.object.get();
  if (a.kind == Arg::Kind::Component) out = a.component ? a.component->gameObject() : nullptr;
  return out != nullptr;
}

// A component is handed over whatever its type, and the caller's dynamic_cast turns down a wrong
// one. For an object, fromObject does the typed search, which keeps this function free of
// templates.
Component* ArgToComponent(const Arg& a, Component* (*fromObject)(GameObject&)) {
  if (a.kind == Arg::Kind::Component) return a.component.get();
  if (a.kind == Arg::Kind::Object && a.object) return fromObject(*a.object);
  return nullptr;
}

}  // namespace detail

// ---------------------------------------------------------------- events

void Event::Call(const Arg& dynamicArg, const Arg* numberArg) const {
  // Copy first: a handler may change this event (a button destroyed by its own click).
  auto bindingsCopy = bindings;
  auto listenersCopy = listeners_;
  for (auto& b : bindingsCopy) {
    GameObject* target = b.target.get();
    if (!target || !b.op) continue;
    for (auto& c : target->components()) {
      // One live component of the type takes the call. The break after it also keeps the loop from
      // going on over a component list that the handler may have changed.
      if (!c->IsAlive() || !b.type->IsInstance(*c)) continue;
      // An argument fixed in the scene comes first, then numberArg if the operation takes a
      // number, then dynamicArg. If the chosen one can't be converted, invoke returns false and
      // the operation is quietly not run.
      const Arg& a = b.hasArg                                          ? b.arg
                     : numberArg && b.op->takes == ArgKind::Number ? *numberArg
                                                                   : dynamicArg;
      CallGame(c.get(), b.op->name.c_str(), [&] { b.op->invoke(*c, a); });
      break;
    }
  }
  for (auto& l : listenersCopy) CallGame(nullptr, "event listener", [&] { l(dynamicArg); });
}

void FieldTraits<Event>::Read(const nlohmann::json& j, Event& out, FieldReader& r) {
  detail::Expect(j.is_array(), "an array of {\"target\", \"component\", \"op\"[, \"arg\"]}", j);
  out.bindings.clear();
  // Sized once, before any reference to an element is taken: the deferred callbacks below hold
  // such references, so the list must not grow, shrink or move until they have run.
  out.bindings.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& e = j[i];
    std::string at = "[" + std::to_string(i) + "]";
    if (!e.is_object() || !e.contains("target") || !e["target"].is_string() || !e.contains("component") ||
        !e["component"].is_string() || !e.contains("op") || !e["op"].is_string())
      FieldReader::Fail(at + ": expected {\"target\": path, \"component\": type, \"op\": name}");
    // An unknown key fails the load, so a misspelt "args" is reported instead of leaving the
    // binding without its argument.
    for (auto& [k, v] : e.items())
      if (k != "target" && k != "component" && k != "op" && k != "arg") FieldReader::Fail(at + ": unknown key '" + k + "'");
    EventBinding& b = out.bindings[i];
    std::string typeName = e["component"].get<std::string>();
    b.type = TypeRegistry::Global().Find(typeName);
    if (!b.type) FieldReader::Fail(at + ": unknown component type '" + typeName + "'");
    std::string opName = e["op"].get<std::string>();
    b.op = b.type->FindOp(opName);
    if (!b.op) FieldReader::Fail(at + ": " + typeName + " has no operation '" + opName + "'");
    if (e.contains("arg")) {
      const auto& a = e["arg"];
      b.hasArg = true;
      if (a.is_string())
        b.arg = Arg::String(a.get<std::string>());
      else if (a.is_number())
        b.arg = Arg::Number(a.get<double>());
      else if (a.is_boolean())
        b.arg = Arg::Number(a.get<bool>() ? 1.0 : 0.0);
      else
        FieldReader::Fail(at + ": \"arg\" must be a string, number or boolean");
    }
    std::string path = e["target"].get<std::string>();
    const TypeInfo* type = b.type;
    // Checking for the component has to wait until the path has led to an object. The callback
    // keeps its own copies of the path and type for this, and sets the target only if the check
    // passes.
    r.DeferObject(path, [&b, type, path](GameObject& o) {
      bool found = false;
      for (auto& c : o.components()) found = found || type->IsInstance(*c);
      if (!found) FieldReader::Fail("target '" + path + "' has no " + type->name);
      b.target = Ref<GameObject>(&o);
    });
  }
}

// Only the bindings are copied, with each target passed through the remap; listeners added in code
// stay with the source, and d keeps its own.
void FieldTraits<Event>::Copy(const Event& s, Event& d, const RefRemap& m) {
  d.bindings = s.bindings;
  for (auto& b : d.bindings) b.target = Ref<GameObject>(m.Map(b.target.get()));
}

// Not a full round trip: fixed arguments are left out, and a lost target becomes null, which Read
// would refuse.
nlohmann::json FieldTraits<Event>::Write(const Event& v) {
  nlohmann::json a = nlohmann::json::array();
  for (auto& b : v.bindings)
    a.push_back({{"target", b.target ? nlohmann::json(b.target->Path()) : nlohmann::json(nullptr)},
                 {"component", b.type ? b.type->name : ""},
                 {"op", b.op ? b.op->name : ""}});
  return a;
}

}  // namespace hw
