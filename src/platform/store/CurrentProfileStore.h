#pragma once
// The one profile store of the process. Components are made by the scene loader and take no
// constructor arguments, so they reach the store here. The app sets it once at start, before the
// first scene loads; tests set their own with ScopedProfileStore.
#include "platform/store/ProfileStore.h"

namespace hw {

// The store set by the app. When none is set, a memory-only store that saves nothing (a warning
// says so the first time it is used).
ProfileStore& CurrentProfileStore();

// Not owned; it must outlive every use. Null goes back to the memory-only fallback.
void SetCurrentProfileStore(ProfileStore* store);

// Sets a store for the lifetime of this object and puts the previous one back afterwards.
class ScopedProfileStore {
 public:
  explicit ScopedProfileStore(ProfileStore& store);
  ~ScopedProfileStore();
  ScopedProfileStore(const ScopedProfileStore&) = delete;
  ScopedProfileStore& operator=(const ScopedProfileStore&) = delete;

 private:
  ProfileStore* previous_;
};

}  // namespace hw
