#pragma once
// Gives an engine a store for the lifetime of this object and puts the one before back afterwards:
// for a store that lives shorter than its engine (one input of a fuzz run, one block of a test).
#include "platform/store/ProfileStore.h"

namespace hw {

class Engine;

class ScopedProfileStore {
 public:
  ScopedProfileStore(Engine& engine, ProfileStore& store);
  ~ScopedProfileStore();
  ScopedProfileStore(const ScopedProfileStore&) = delete;
  ScopedProfileStore& operator=(const ScopedProfileStore&) = delete;

 private:
  Engine& engine_;
  ProfileStore* previous_;
};

}  // namespace hw
