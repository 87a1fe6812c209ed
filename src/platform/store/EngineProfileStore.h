#pragma once
// The profile store an engine's game reads and writes. Components are made by the scene loader and
// take no constructor arguments, so they find the store through their engine's service table:
//
//   ProfileStoreOf(engine()).GetInt(key, 0)
//
// Each engine has its own, so two games in one process never see each other's progress.
#include <memory>

#include "platform/store/ProfileStore.h"

namespace hw {

class Engine;

// The store given to this engine. When none was given, a memory-only store of the engine's own
// that saves nothing; a warning says so the first time (the end-to-end runs fail on it).
ProfileStore& ProfileStoreOf(Engine& engine);

// Gives the engine a store it owns: the engine destroys it with its other services, after its
// scene is gone, so a component that reads the profile in its last OnDestroy still reaches it.
// The store's journal is folded into its main file as it goes. Returns the store.
ProfileStore& UseProfileStore(Engine& engine, std::unique_ptr<ProfileStore> store);

// Gives the engine a store that lives elsewhere (a test's). It must outlive the engine, or be
// replaced before it goes (ScopedProfileStore does that). Returns the store.
ProfileStore& UseProfileStore(Engine& engine, ProfileStore& store);

}  // namespace hw
