#pragma once
// A profile store that lives in memory only: the twin of the SQLite store for unit tests of game
// components, and the fallback of an engine given no store. It groups changes as the SQLite
// store does, and can be told to refuse saves, so the game's handling of a failed save can be
// tested without a disk.
#include <string>
#include <unordered_map>

#include "platform/store/PendingChange.h"
#include "platform/store/ProfileStore.h"
#include "platform/store/ProfileValue.h"

namespace hw {

class MemoryProfileStore final : public ProfileStore {
 public:
  int32_t GetInt(std::string_view key, int32_t fallback) const override;
  float GetFloat(std::string_view key, float fallback) const override;
  bool SetInt(std::string_view key, int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  void BeginChange() override;
  bool CommitChange() override;
  void AbandonChange() override;
  SaveProblem saveProblem() const override { return problem_; }

  // From now on every save fails for this reason (None: saves work again). Values stay as they are.
  void RefuseSaves(SaveProblem why) { refusing_ = why; }
  size_t size() const { return values_.size(); }
  // Outermost changes committed, and those that failed.
  int commits() const { return commits_; }
  int failedCommits() const { return failedCommits_; }

 private:
  bool Put(std::string_view key, const ProfileValue& v);

  ProfileValueMap values_;
  PendingChange change_;
  SaveProblem refusing_ = SaveProblem::None;
  SaveProblem problem_ = SaveProblem::None;
  int commits_ = 0;
  int failedCommits_ = 0;
};

}  // namespace hw
