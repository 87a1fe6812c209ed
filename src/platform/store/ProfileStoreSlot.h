#pragma once
// An engine's entry for its profile store in the service table (see EngineProfileStore.h): the
// store in use, the one the engine owns, and the memory-only stand-in made when none was given.
#include <memory>

#include "platform/store/ProfileStore.h"

namespace hw {

struct ProfileStoreSlot {
  ProfileStoreSlot() = default;
  ~ProfileStoreSlot();
  ProfileStoreSlot(const ProfileStoreSlot&) = delete;
  ProfileStoreSlot& operator=(const ProfileStoreSlot&) = delete;

  ProfileStore* inUse = nullptr;  // null: none given
  std::unique_ptr<ProfileStore> owned;
  std::unique_ptr<ProfileStore> fallback;
};

}  // namespace hw
