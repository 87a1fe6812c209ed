/*
 * Keeps one process-wide pointer that the setter and the scoped guard overwrite, and looks it up
 * afresh on every call.
 */
#include "platform/store/CurrentProfileStore.h"

#include "platform/core/Log.h"
#include "platform/store/MemoryProfileStore.h"

namespace hw {
namespace {

ProfileStore* g_current = nullptr;

ProfileStore& Fallback() {
  static MemoryProfileStore store;
  static bool warned = false;
  if (!warned) {
    warned = true;
    Debug::LogWarning("profile store: none was set; progress is kept in memory only and will not be saved");
  }
  return store;
}

}  // namespace

ProfileStore& CurrentProfileStore() { return g_current ? *g_current : Fallback(); }

void SetCurrentProfileStore(ProfileStore* store) { g_current = store; }

ScopedProfileStore::ScopedProfileStore(ProfileStore& store) : previous_(g_current) { g_current = &store; }

// Puts back the pointer saved at construction, so nested scopes must end in reverse order; a
// SetCurrentProfileStore call made meanwhile is undone too.
ScopedProfileStore::~ScopedProfileStore() { g_current = previous_; }

}  // namespace hw
