#include "platform/store/ProfileCheckpointSystem.h"

#include "platform/store/ProfileStore.h"

namespace hw {

// Between frames the fold runs on the store's worker thread, so the frame does not wait for its
// writes and syncs. A fold that fails (a full disk) leaves the records where they are; it is tried again when the
// journal grows or after the next idle pause, not on every frame.
void ProfileCheckpointSystem::Fold() {
  if (where_ == FoldOn::Worker)
    store_.StartCheckpoint();
  else
    store_.Checkpoint();
  seenRecords_ = store_.journalRecords();
  lastGrowth_ = engine_.time().realtimeSinceStartup();
  ++folds_;
}

void ProfileCheckpointSystem::AfterUpdate() {
  const int records = store_.journalRecords();
  const double now = engine_.time().realtimeSinceStartup();
  const bool grew = records != seenRecords_;
  if (grew) {
    seenRecords_ = records;
    lastGrowth_ = now;
  }
  if ((grew && records >= kLongJournal) || (records > 0 && now - lastGrowth_ >= kIdleSeconds)) Fold();
}

void ProfileCheckpointSystem::FoldNow() {
  store_.Checkpoint();
  seenRecords_ = store_.journalRecords();
  lastGrowth_ = engine_.time().realtimeSinceStartup();
  ++folds_;
}

// A scene change is a long frame anyway: the fold is done before the new scene starts.
void ProfileCheckpointSystem::OnSceneChanged(const std::string& /*newScene*/) { FoldNow(); }

// Every write outside a change is committed when it returns, and no change spans frames, so what
// is left is the journal: folded in before the call returns, whatever a fold on the worker was doing.
void ProfileCheckpointSystem::OnAppEvent(AppEvent event) {
  if (AppMayBeKilledAfter(event)) FoldNow();
}

}  // namespace hw
