#pragma once
// Keeps the profile's write journal short. It folds the journal into the main file between frames:
// at every scene change, and on the store's worker thread as soon as the journal holds kLongJournal
// records or once saving has paused for kIdleSeconds with records waiting. The frame goes on while
// the fold writes and syncs (bench/ measures what it still costs a frame), and a long scene of
// purchases can no longer fill a small disk with journal. When the app may be killed without
// another word (it went to the background, lost the focus, is short of memory or ending), the fold
// is done at once on the calling thread, so the main file alone holds every save.
#include "platform/core/Engine.h"

namespace hw {

class ProfileStore;

class ProfileCheckpointSystem final : public EngineSystem {
 public:
  // About 16 saves of one key, 64 KiB of 4 KiB pages.
  static constexpr int kLongJournal = 16;
  static constexpr double kIdleSeconds = 2.0;

  // Where the folds between frames run: on the store's worker thread (the game), or within the
  // frame (tests of when folds happen, which must not depend on how threads are scheduled).
  enum class FoldOn { Worker, Frame };

  // Neither is owned; both must outlive this system.
  ProfileCheckpointSystem(Engine& engine, ProfileStore& store, FoldOn where = FoldOn::Worker)
      : engine_(engine), store_(store), where_(where) {}
  void AfterUpdate() override;
  void OnSceneChanged(const std::string& newScene) override;
  void OnAppEvent(AppEvent event) override;

  // Folds done since this system was made, for tests and the benchmark.
  int folds() const { return folds_; }

 private:
  void Fold();
  void FoldNow();

  Engine& engine_;
  ProfileStore& store_;
  FoldOn where_;
  int seenRecords_ = 0;  // the journal's length when last looked at
  double lastGrowth_ = 0.0;
  int folds_ = 0;
};

}  // namespace hw
