#pragma once
// Reads scene and prefab files (JSON) into object trees outside the scene. Nothing wakes here:
// the engine swaps a loaded tree in only when the whole file, every field and every reference is
// good, so a broken file leaves the running scene untouched. Errors name the file, the object
// path, the component and the field.
//
// A scene file:   {"objects": [object, ...]}
// A prefab file:  one object
// An object:      {"name", "tag", "layer" (number or name), "active", "position", "rotation" (Euler
//                  degrees), "scale", "components": [{"type": T, "enabled": bool, field: value...}],
//                  "children": [object...]}
// A prefab use:   {"prefab": "prefabs/x.json", any object key for the root, "components" and
//                  "children" added to the root, "overrides": {"Relative/Path": {object keys,
//                  T: {field: value}}}}
// References are object paths: from the scene root in a scene, from the prefab's root ("" is the
// root itself) inside a prefab file.
// Files are read through the engine's assets (AssetFiles.h): prefab paths stay inside the assets
// folder, and only regular files are read.
// Limits, each failing the load with its own error: files of at most 64 MiB (counted as read),
// JSON nested at most 512 levels, at most 200000 objects per file (prefabs included), whole numbers that fit their field.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hw {

class Engine;
class GameObject;

struct LoadResult {
  std::vector<std::unique_ptr<GameObject>> roots;
  std::string error;
  bool ok() const { return error.empty(); }
};

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine);
  ~SceneLoader();
  // A scene or prefab within the engine's assets ("scenes/Menu.json", "prefabs/x.json").
  LoadResult LoadAsset(const std::string& relPath);
  LoadResult LoadPrefabAsset(const std::string& relPath);
  // A scene or prefab file anywhere on disk (tests, tools); the prefabs it uses come from the assets.
  LoadResult LoadFile(const std::string& path);
  LoadResult LoadPrefabFile(const std::string& path);
  LoadResult LoadText(const std::string& text, const std::string& fileLabel);
  LoadResult LoadPrefabText(const std::string& text, const std::string& fileLabel);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hw
