#pragma once
// Keeps the profile's write journal short. It folds the journal into the main file between frames:
// at every scene change, as soon as the journal holds kLongJournal records, and once saving has
// paused for kIdleSeconds with records waiting. A fold of a journal this short is one small write
// and two syncs, so it never holds up a frame for long (bench/ measures it), and a long scene of
// purchases can no longer fill a small disk with journal.
#include "platform/core/Engine.h"

namespace hw {

class ProfileStore;

class ProfileCheckpointSystem final : public EngineSystem {
 public:
  // About 16 saves of one key, 64 KiB of 4 KiB pages.
  static constexpr int kLongJournal = 16;
  static constexpr double kIdleSeconds = 2.0;

  // Neither is owned; both must outlive this system.
  ProfileCheckpointSystem(Engine& engine, ProfileStore& store) : engine_(engine), store_(store) {}
  void AfterUpdate() override;
  void OnSceneChanged(const std::string& newScene) override;

  // Folds done since this system was made, for tests and the benchmark.
  int folds() const { return folds_; }

 private:
  void Fold();

  Engine& engine_;
  ProfileStore& store_;
  int seenRecords_ = 0;  // the journal's length when last looked at
  double lastGrowth_ = 0.0;
  int folds_ = 0;
};

}  // namespace hw
