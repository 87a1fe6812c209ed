/*
 * Keeps one profile store per engine in a slot of its service table; while inUse is null, reads go
 * to a memory store made on first need.
 */
#include "platform/store/EngineProfileStore.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/store/ProfileStoreSlot.h"

namespace hw {

ProfileStoreSlot::~ProfileStoreSlot() {
  if (owned) owned->Checkpoint();
}

ProfileStore& ProfileStoreOf(Engine& engine) {
  ProfileStoreSlot& slot = engine.services().Get<ProfileStoreSlot>();
  if (slot.inUse) return *slot.inUse;
  if (!slot.fallback) {
    slot.fallback = std::make_unique<MemoryProfileStore>();
    Debug::LogWarning("profile store: none was set; progress is kept in memory only and will not be saved");
  }
  return *slot.fallback;
}

ProfileStore& UseProfileStore(Engine& engine, std::unique_ptr<ProfileStore> store) {
  ProfileStoreSlot& slot = engine.services().Get<ProfileStoreSlot>();
  // The store must not be null, as the result is dereferenced. A store owned before is destroyed
  // here, which ends references to it.
  slot.owned = std::move(store);
  slot.inUse = slot.owned.get();
  return *slot.inUse;
}

ProfileStore& UseProfileStore(Engine& engine, ProfileStore& store) {
  // owned is left alone, so a store given earlier lives on until the slot goes.
  engine.services().Get<ProfileStoreSlot>().inUse = &store;
  return store;
}

}  // namespace hw
