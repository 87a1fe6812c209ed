// Scene and prefab files, read with the game's full type registry so every component type's
// fields are read. The input is a scene file; a NUL byte, if any, ends it, and what follows is a
// prefab file the scene may use as "prefabs/fuzz.json" (and that the same loader then also loads
// on its own).
// The shipped prefabs sit beside it, so scenes can use them with overrides.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"

namespace {

struct Assets {
  hw::fuzz::ScratchAssets scratch;
  std::unique_ptr<hw::Engine> engine;

  Assets() {
    hw::RegisterAllComponents(hw::TypeRegistry::Global());
    std::filesystem::copy(HAULWAY_SOURCE_DIR "/assets/prefabs", scratch.root() + "/prefabs",
                          std::filesystem::copy_options::recursive);
    hw::EngineConfig config;
    config.assetsRoot = scratch.root();
    engine = std::make_unique<hw::Engine>(config);
  }
};

// Writes every field of every component back out, as the script's "field" command does.
void WriteFields(const hw::GameObject& o) {
  for (const auto& c : o.components())
    if (const hw::TypeInfo* type = c->type())
      for (const hw::FieldInfo& f : type->fields) (void)f.write(*c).dump();
  for (const auto& child : o.children()) WriteFields(*child);
}

void Check(const hw::LoadResult& r) {
  if (r.ok())
    for (const auto& root : r.roots) WriteFields(*root);
  else if (!r.roots.empty())
    __builtin_trap();  // a failed load hands back nothing
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Assets assets;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string scene(input.substr(0, nul));
  const std::string prefabPath = assets.scratch.root() + "/prefabs/fuzz.json";
  std::error_code ec;
  std::filesystem::remove(prefabPath, ec);
  if (nul != std::string_view::npos) assets.scratch.Write("prefabs/fuzz.json", input.substr(nul + 1));

  // One loader for both, as the engine keeps one per load: what a failed load left behind must
  // not reach the next.
  hw::SceneLoader loader(*assets.engine);
  Check(loader.LoadText(scene, "fuzz.json"));
  if (nul != std::string_view::npos) Check(loader.LoadPrefabFile(prefabPath));
  return 0;
}
