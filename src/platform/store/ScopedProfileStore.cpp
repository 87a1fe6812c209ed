/*
 * Swaps only the slot's inUse pointer, never ownership, so overlapping scopes on one engine must
 * end in reverse order.
 */
#include "platform/store/ScopedProfileStore.h"

#include "platform/core/Engine.h"
#include "platform/store/ProfileStoreSlot.h"

namespace hw {

ScopedProfileStore::ScopedProfileStore(Engine& engine, ProfileStore& store) : engine_(engine) {
  ProfileStoreSlot& slot = engine_.services().Get<ProfileStoreSlot>();
  // May be null, and the destructor then restores null.
  previous_ = slot.inUse;
  slot.inUse = &store;
}

ScopedProfileStore::~ScopedProfileStore() { engine_.services().Get<ProfileStoreSlot>().inUse = previous_; }

}  // namespace hw
