/*
 * Turns scene or prefab JSON into a detached tree in two phases. Build walks the JSON recursively,
 * making objects, filling component fields through the type registry and expanding prefab uses
 * through BuildPrefabRoot, while object references met on the way are queued in `deferred`.
 * Resolve then looks the queued paths up in the finished tree and binds them, so a reference can
 * name an object that comes later in the file. Failures travel as SceneError up to LoadText or
 * LoadPrefabText, which return a message and no roots. Both call StartLoad first, because queue
 * and object count outlive a single load.
 */
#include "platform/core/SceneLoader.h"

#include <filesystem>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/AssetFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeRegistry.h"

namespace hw {

using json = nlohmann::json;

namespace {

// Thrown from deep inside the recursion; unwinding frees the half-built objects, which unique_ptrs
// on the stack or in their parents still own.
struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where references of a piece of the tree are looked up: a prefab's root, or the scene's roots.
struct Context {
  std::string file;
  GameObject* prefabRoot = nullptr;
};

struct Location {
  std::string file, object, component, field;
  // Empty parts are left out: file "a.json", object "Hud/Bar" and field "layer" without a
  // component give a.json: object 'Hud/Bar', field 'layer'.
  std::string Describe() const {
    std::string s = file + ": object '" + object + "'";
    if (!component.empty()) s += ", component " + component;
    if (!field.empty()) s += ", field '" + field + "'";
    return s;
  }
};

// A file anywhere on disk (tests, tools, the fuzzer), read as the one file of its own folder.
bool ReadLooseFile(const std::string& path, std::string& text, std::string& error) {
  std::filesystem::path p(path);
  FolderAssetFiles folder(p.has_parent_path() ? p.parent_path().string() : ".");
  return folder.Read(p.filename().string(), text, error);
}

// Far deeper than objects may nest (64 levels, two JSON levels each), shallow enough that code
// walking a value recursively (printing it into an error) cannot run out of stack.
constexpr int kMaxJsonNesting = 512;

json ParseJson(const std::string& text, const std::string& file) {
  try {
    bool tooDeep = false;
    json doc = json::parse(text, [&tooDeep](int depth, json::parse_event_t, json&) {
      if (depth <= kMaxJsonNesting) return true;
      tooDeep = true;
      return false;  // dropped, so the document never holds the deep part
    });
    // Dropping values leaves the parser itself satisfied, so the flag has to make it a failure.
    // SceneError is not a json::exception, so the handlers below let it through.
    if (tooDeep)
      throw SceneError(fmt::format("{}: JSON error: values nested more than {} levels deep", file, kMaxJsonNesting));
    return doc;
  } catch (const json::parse_error& e) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < text.size() && i + 1 < e.byte; ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    std::string what = e.what();
    if (auto p = what.find("parse error"); p != std::string::npos) what = what.substr(p);
    throw SceneError(fmt::format("{}: JSON error at line {}, column {}: {}", file, line, col, what));
  } catch (const json::exception& e) {
    // A number too large for a double, and the like.
    throw SceneError(file + ": JSON error: " + e.what());
  }
}

// Build and BuildPrefabRoot refuse keys outside this list, and ApplyOverrides takes them for
// component type names, so a new object key must be added here as well as where it is read.
const std::vector<std::string> kObjectKeys = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                              "scale", "components", "children", "prefab", "overrides"};

bool IsObjectKey(const std::string& k) { return std::find(kObjectKeys.begin(), kObjectKeys.end(), k) != kObjectKeys.end(); }

}  // namespace

struct SceneLoader::Impl : FieldReader {
  // A reference waiting for Resolve. Context and Location are held by value, because their sources
  // are gone or overwritten by then.
  struct Deferred {
    Context ctx;
    Location at;
    std::string path;
    std::function<void(GameObject&)> bind;
    const Component* owner;  // the component and field the reference fills
    std::string field;
  };

  Engine& engine;
  std::vector<Deferred> deferred;
  // PrefabJson hands out references into this map that Build still reads while nested prefabs
  // insert more entries; std::map leaves existing elements in place, which a vector would not.
  std::map<std::string, json> prefabCache;
  const Context* ctx = nullptr;
  Location at;
  const Component* reading = nullptr;  // the component whose field is being read

  explicit Impl(Engine& e) : engine(e) {}

  // Called back by field readers during ApplyFields. `bind` is stored uncalled, as the target may
  // not be built yet.
  void DeferObject(const std::string& path, std::function<void(GameObject&)> bind) override {
    deferred.push_back({*ctx, at, path, std::move(bind), reading, at.field});
  }

  [[noreturn]] void Fail(const Location& where, const std::string& message) {
    throw SceneError(where.Describe() + ": " + message);
  }

  // Prefabs that use other prefabs several times each multiply: a few small files can ask for
  // billions of objects. Our largest level has a few thousand.
  static constexpr int kMaxObjects = 200000;
  int objects = 0;

  // A load that failed half-way leaves references that point into objects now gone.
  void StartLoad() {
    deferred.clear();
    objects = 0;
  }

  // Counts before the object is allocated: number 200000 still passes, number 200001 fails the
  // load.
  void CountObject(const Location& where) {
    if (++objects > kMaxObjects)
      Fail(where, "more than " + std::to_string(kMaxObjects) + " objects in one file (prefabs using prefabs?)");
  }

  // Parses a prefab file once per loader; later uses build fresh objects from the cached JSON. A
  // failed read or parse throws before anything is cached.
  const json& PrefabJson(const std::string& relPath, const Location& where) {
    if (auto it = prefabCache.find(relPath); it != prefabCache.end()) return it->second;
    std::string text, error;
    if (!engine.assets().Read(relPath, text, error)) Fail(where, "cannot read prefab file: " + error);
    return prefabCache.emplace(relPath, ParseJson(text, engine.assets().Describe(relPath))).first->second;
  }

  // The key must be present, because operator[] on a const json is undefined for a missing one;
  // callers test contains first. A FieldError from the reader gains the file, object and key here.
  template <class T>
  T Get(const json& j, const char* key, const Location& where, const char* what) {
    const json& v = j[key];
    Location l = where;
    l.field = key;
    try {
      T out{};
      FieldTraits<T>::Read(v, out, *this);
      return out;
    } catch (const FieldError& e) {
      Fail(l, e.what());
    }
  }

  // Touches just the keys that are present, so it can be layered: a prefab file's values first,
  // then those of its use, then the overrides, with later ones winning.
  void ApplyObjectKeys(GameObject& o, const json& j, const Location& where) {
    if (j.contains("name")) o.name = Get<std::string>(j, "name", where, "a string");
    if (j.contains("tag")) o.tag = Get<std::string>(j, "tag", where, "a string");
    if (j.contains("layer")) {
      const json& l = j["layer"];
      Location lw = where;
      lw.field = "layer";
      // A number written 3.0 is no integer to the JSON library and is refused, as are -1 and 32.
      // Unsigned values past the int64 range turn negative in the conversion and fail the same
      // test.
      if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() < 32) {
        o.SetLayer(static_cast<int>(l.get<int64_t>()));
      } else if (l.is_string() && Layers::NameToLayer(l.get<std::string>()) >= 0) {
        o.SetLayer(Layers::NameToLayer(l.get<std::string>()));
      } else {
        Fail(lw, "expected a layer number 0..31 or a known layer name, got " + l.dump());
      }
    }
    // Written straight into the state instead of through SceneGraph::SetActive, so that this step
    // wakes nothing.
    if (j.contains("active")) o.core(CoreAccess{}).activeSelf = Get<bool>(j, "active", where, "true or false");
    if (j.contains("position")) o.transform().SetLocalPosition(Get<Vec3>(j, "position", where, ""));
    if (j.contains("rotation")) o.transform().SetLocalEulerAngles(Get<Vec3>(j, "rotation", where, ""));
    if (j.contains("scale")) o.transform().SetLocalScale(Get<Vec3>(j, "scale", where, ""));
  }

  // `allowTypeKey` tells the two callers apart: true for a component list, where "type" has
  // already been used; false for overrides, where references queued earlier for the same component
  // and field are removed first. If a prefab set "target" and an override sets it again, just the
  // new reference stays queued. `where` is a copy because it changes per field.
  void ApplyFields(Component& c, const TypeInfo& type, const json& fields, Location where, bool allowTypeKey) {
    where.component = type.name;
    for (auto& [key, value] : fields.items()) {
      if (allowTypeKey && key == "type") continue;
      where.field = key;
      if (key == "enabled") {
        if (!value.is_boolean()) Fail(where, "expected true or false, got " + std::string(value.type_name()));
        c.core(CoreAccess{}).enabled = value.get<bool>();
        continue;
      }
      const FieldInfo* f = type.FindField(key);
      if (!f) Fail(where, "unknown field");
      // An override replaces the value the prefab gave, references included: those point into
      // storage the new value has just replaced, so they must not be bound.
      if (!allowTypeKey)
        std::erase_if(deferred, [&c, &field = where.field](const Deferred& d) { return d.owner == &c && d.field == field; });
      // Must be set before the read: DeferObject copies both into the queue entry, for the error
      // text and for matching a later override.
      at = where;
      reading = &c;
      try {
        f->read(c, value, *this);
      } catch (const FieldError& e) {
        Fail(where, e.what());
      } catch (const json::exception& e) {
        Fail(where, e.what());
      }
    }
  }

  void AddComponents(GameObject& o, const json& list, const Location& where) {
    if (!list.is_array()) Fail(where, "\"components\" must be an array");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& cj = list[i];
      Location w = where;
      // Until the type name is known, errors use the index counted from 0, so "#2" is the third
      // component.
      w.component = "#" + std::to_string(i);
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        Fail(w, "a component needs \"type\": a registered component type name");
      std::string typeName = cj["type"].get<std::string>();
      const TypeInfo* type = engine.types().Find(typeName);
      w.component = typeName;
      if (!type) Fail(w, "unknown component type");
      Component* c = o.AddComponent(*type);
      ApplyFields(*c, *type, cj, where, true);
    }
  }

  // `path` is the parent's own path, and `depth` is already that of the children. A child is
  // complete before its parent adopts it; only ownership moves, so queued pointers to its
  // components stay valid.
  void AddChildren(GameObject& o, const json& list, const std::string& path, const Context& c, int depth) {
    Location where{c.file, path, "", ""};
    if (!list.is_array()) Fail(where, "\"children\" must be an array");
    for (auto& childJson : list) {
      auto child = Build(childJson, path + "/", c, depth);
      o.AdoptChild(CoreAccess{}, std::move(child));
    }
  }

  // Builds one object (or a prefab use) and its subtree. `prefix` is the parent's path plus '/'.
  std::unique_ptr<GameObject> Build(const json& j, const std::string& prefix, const Context& c, int depth) {
    Location where{c.file, prefix + "?", "", ""};
    if (!j.is_object()) Fail(where, "an object must be a JSON object");
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
    where.object = prefix + name;
    for (auto& [k, v] : j.items())
      if (!IsObjectKey(k)) Fail(where, "unknown key '" + k + "'");
    // Stops a prefab that uses itself as a child. Such a round adds two levels, one for the prefab
    // root and one for its children, so from depth 0 in a scene the check sees 2, 4, 6 and so on,
    // and fails at 66.
    if (depth > 64) Fail(where, "objects nested too deeply (a prefab that contains itself?)");

    std::unique_ptr<GameObject> o;
    if (j.contains("prefab")) {
      if (!j["prefab"].is_string()) Fail(where, "\"prefab\" must be a path relative to the assets folder");
      std::string rel = j["prefab"].get<std::string>();
      const json& pj = PrefabJson(rel, where);
      Context pc{engine.assets().Describe(rel), nullptr};
      o = BuildPrefabRoot(pj, prefix, name, pc, depth + 1);
    } else {
      if (j.contains("overrides")) Fail(where, "\"overrides\" only goes with \"prefab\"");
      CountObject(where);
      o = std::make_unique<GameObject>(engine, name);
    }
    // From here on the JSON is the using file's, so references in added components and in
    // overrides resolve in `c`, not inside the prefab.
    const Context* saved = ctx;
    ctx = &c;
    ApplyObjectKeys(*o, j, where);
    if (j.contains("components")) AddComponents(*o, j["components"], where);
    if (j.contains("children")) AddChildren(*o, j["children"], where.object, c, depth + 1);
    // Last, so that override paths can also reach the children just added.
    if (j.contains("overrides")) ApplyOverrides(*o, j["overrides"], where);
    ctx = saved;
    return o;
  }

  std::unique_ptr<GameObject> BuildPrefabRoot(const json& pj, const std::string& prefix, const std::string& name,
                                              Context& pc, int depth) {
    // The prefab's own references resolve against its root, which exists once Build returns.
    // Build it under the instance's path so errors name where it sits in the scene.
    Location where{pc.file, prefix + name, "", ""};
    CountObject(where);
    auto root = std::make_unique<GameObject>(engine, name);
    // Set before any field is read, since DeferObject copies the Context; a reference queued
    // earlier would carry a null root and be looked up in the scene.
    pc.prefabRoot = root.get();
    if (!pj.is_object()) Fail(where, "a prefab file holds one object");
    for (auto& [k, v] : pj.items())
      if (!IsObjectKey(k)) Fail(where, "unknown key '" + k + "'");
    const Context* saved = ctx;
    ctx = &pc;
    if (pj.contains("prefab")) Fail(where, "a prefab file cannot itself be a prefab use; nest it as a child");
    ApplyObjectKeys(*root, pj, where);
    // ApplyObjectKeys may have just set the file's own name; the caller's name wins and matches
    // the paths used in errors.
    root->name = name;
    if (pj.contains("components")) AddComponents(*root, pj["components"], where);
    if (pj.contains("children")) AddChildren(*root, pj["children"], where.object, pc, depth + 1);
    ctx = saved;
    // Keep the Context alive for deferred references: they copy it, so the local is fine.
    return root;
  }

  // A key of `changes` is either an object key or a component type name. With the prefab use at
  // "Enemies/Orc" and the path "Arm/Hand", errors speak of "Enemies/Orc/Arm/Hand".
  void ApplyOverrides(GameObject& root, const json& ov, const Location& where) {
    if (!ov.is_object()) Fail(where, "\"overrides\" must map relative object paths to changes");
    for (auto& [path, changes] : ov.items()) {
      GameObject* target = root.Find(path);
      Location w = where;
      w.object = path.empty() ? where.object : where.object + "/" + path;
      if (!target) Fail(w, "no object at this path inside the prefab");
      if (!changes.is_object()) Fail(w, "an override must be a JSON object");
      ApplyObjectKeys(*target, changes, w);
      for (auto& [key, fields] : changes.items()) {
        if (IsObjectKey(key)) {
          if (key == "components" || key == "children" || key == "prefab" || key == "overrides")
            Fail(w, "\"" + key + "\" cannot be overridden; add it on the prefab use itself");
          continue;
        }
        const TypeInfo* type = engine.types().Find(key);
        Location cw = w;
        cw.component = key;
        if (!type) Fail(cw, "unknown component type");
        // The first match in component order takes the fields; a further one of that type keeps
        // its values.
        Component* c = nullptr;
        for (auto& comp : target->components())
          if (type->IsInstance(*comp)) {
            c = comp.get();
            break;
          }
        if (!c) Fail(cw, "the prefab has no such component on this object");
        if (!fields.is_object()) Fail(cw, "expected {field: value}");
        ApplyFields(*c, *type, fields, w, false);
      }
    }
  }

  // Splits at the first slash: "Canvas/Panel/Title" looks for a root "Canvas", then for
  // "Panel/Title" below it. Roots may share a name: without a slash the first wins, with one the
  // search goes on to the next root that has the rest.
  static GameObject* FindInRoots(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& path) {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& r : roots) {
      if (r->name != head) continue;
      if (slash == std::string::npos) return r.get();
      if (auto* f = r->Find(std::string_view(path).substr(slash + 1))) return f;
    }
    return nullptr;
  }

  // Must run after the last Build, when the objects that paths can name exist. Binding may refuse
  // a target, and that error is reported at the field where the reference was read, from the saved
  // Location.
  void Resolve(const std::vector<std::unique_ptr<GameObject>>& roots) {
    for (auto& d : deferred) {
      GameObject* target = d.ctx.prefabRoot ? d.ctx.prefabRoot->Find(d.path) : FindInRoots(roots, d.path);
      if (!target) Fail(d.at, "no object at path '" + d.path + "'");
      try {
        d.bind(*target);
      } catch (const FieldError& e) {
        Fail(d.at, e.what());
      } catch (const json::exception& e) {
        Fail(d.at, e.what());
      }
    }
    deferred.clear();
  }
};

SceneLoader::SceneLoader(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
// Defined here, where Impl is complete, as unique_ptr needs for deleting it.
SceneLoader::~SceneLoader() = default;

LoadResult SceneLoader::LoadFile(const std::string& path) {
  std::string text, error;
  if (!ReadLooseFile(path, text, error)) return {{}, "cannot read the scene file: " + error};
  return LoadText(text, path);
}

LoadResult SceneLoader::LoadAsset(const std::string& relPath) {
  std::string text, error;
  if (!impl_->engine.assets().Read(relPath, text, error)) return {{}, "cannot read the scene file: " + error};
  return LoadText(text, impl_->engine.assets().Describe(relPath));
}

LoadResult SceneLoader::LoadText(const std::string& text, const std::string& file) {
  impl_->StartLoad();
  LoadResult result;
  try {
    json doc = ParseJson(text, file);
    Location where{file, "", "", ""};
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
      throw SceneError(file + ": a scene file is {\"objects\": [...]}");
    for (auto& [k, v] : doc.items())
      if (k != "objects") throw SceneError(file + ": unknown key '" + k + "'");
    Context sceneCtx{file, nullptr};
    // The empty prefix makes paths in errors begin at the root's name. Roots keep the file's
    // order, in which AdoptScene wakes them.
    for (auto& oj : doc["objects"]) result.roots.push_back(impl_->Build(oj, "", sceneCtx, 0));
    impl_->Resolve(result.roots);
  } catch (const SceneError& e) {
    // Roots built before the failure are freed too, so a caller gets the whole scene or none of
    // it.
    result.roots.clear();
    result.error = e.what();
  }
  return result;
}

LoadResult SceneLoader::LoadPrefabFile(const std::string& path) {
  std::string text, error;
  if (!ReadLooseFile(path, text, error)) return {{}, "cannot read the prefab file: " + error};
  return LoadPrefabText(text, path);
}

LoadResult SceneLoader::LoadPrefabAsset(const std::string& relPath) {
  std::string text, error;
  if (!impl_->engine.assets().Read(relPath, text, error)) return {{}, "cannot read the prefab file: " + error};
  return LoadPrefabText(text, impl_->engine.assets().Describe(relPath));
}

LoadResult SceneLoader::LoadPrefabText(const std::string& text, const std::string& path) {
  impl_->StartLoad();
  LoadResult result;
  try {
    json pj = ParseJson(text, path);
    // A document that is not an object gets the default name here; BuildPrefabRoot then reports
    // the error.
    std::string name = pj.is_object() && pj.contains("name") && pj["name"].is_string() ? pj["name"].get<std::string>()
                                                                                        : "GameObject";
    Context pc{path, nullptr};
    result.roots.push_back(impl_->BuildPrefabRoot(pj, "", name, pc, 0));
    impl_->Resolve(result.roots);
  } catch (const SceneError& e) {
    result.roots.clear();
    result.error = e.what();
  }
  return result;
}

}  // namespace hw
