#pragma once
// One player action's writes as one saved change:
//
//   ProfileChange change(ProfileStoreOf(engine));
//   coins.SubstractCoins(price);   // reads and writes as usual; reads see the change's writes
//   upgrades.UpgradeSpeed(i);
//   if (!change.Commit()) ...      // nothing of it was saved, and every key reads as before
//
// A change left without Commit() (an early return, an exception) is dropped whole.
#include "platform/store/ProfileStore.h"

namespace hw {

class ProfileChange {
 public:
  explicit ProfileChange(ProfileStore& store) : store_(&store) { store_->BeginChange(); }
  ~ProfileChange() {
    if (store_) store_->AbandonChange();
  }
  ProfileChange(const ProfileChange&) = delete;
  ProfileChange& operator=(const ProfileChange&) = delete;

  // True when the change is saved for good (see ProfileStore::CommitChange). Once only.
  bool Commit() {
    if (!store_) return false;
    ProfileStore* s = store_;
    store_ = nullptr;
    return s->CommitChange();
  }

 private:
  ProfileStore* store_;
};

}  // namespace hw
