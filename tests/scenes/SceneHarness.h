#pragma once
// A headless game over the shipped assets: every component type registered, the engine systems
// with null backends, and a fresh profile in memory.
#include "app/ComponentRegistry.h"
#include "app/EngineSystems.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"

namespace hw::test {

inline EngineConfig ShippedAssets() {
  RegisterAllComponents(TypeRegistry::Global());
  EngineConfig c;
  c.assetsRoot = HAULWAY_ASSETS_DIR;
  return c;
}

// `Store` is the profile the game sees: the in-memory one, or a test's own that watches it.
template <class Store = MemoryProfileStore>
struct BasicSceneHarness {
  Store store;
  Engine engine{ShippedAssets()};
  ProfileStore& useStore = UseProfileStore(engine, store);
  EngineSystems systems{engine};

  void Load(const std::string& scene) {
    std::string error;
    if (!engine.LoadSceneNow(scene, &error)) throw std::runtime_error(error);
  }
  double now() { return engine.time().realtimeSinceStartup(); }
};

using SceneHarness = BasicSceneHarness<>;

}  // namespace hw::test
