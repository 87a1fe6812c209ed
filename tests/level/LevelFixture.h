#pragma once
// A headless engine with a memory profile, for the level scene's components.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/EngineProfileStore.h"
#include "platform/store/MemoryProfileStore.h"

namespace hw::test {

struct LevelFixture {
  MemoryProfileStore store;
  Engine engine;
  ProfileStore& useStore = UseProfileStore(engine, store);

  // An inactive holder keeps new components asleep until the test has filled their fields.
  GameObject* Holder(const std::string& name) {
    GameObject* o = engine.CreateObject(name);
    o->SetActive(false);
    return o;
  }
  GameObject* Child(GameObject* parent, const std::string& name, bool active = true) {
    GameObject* o = engine.CreateObject(name, parent);
    o->SetActive(active);
    return o;
  }
};

}  // namespace hw::test
