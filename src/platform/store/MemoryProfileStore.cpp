/*
 * Writes land in the map at once, even inside a change, where a refusal shows only at the
 * outermost commit; the pending change keeps the old values for rolling back.
 */
#include "platform/store/MemoryProfileStore.h"

namespace hw {

int32_t MemoryProfileStore::GetInt(std::string_view key, int32_t fallback) const {
  return values_.GetInt(key, fallback);
}

float MemoryProfileStore::GetFloat(std::string_view key, float fallback) const {
  return values_.GetFloat(key, fallback);
}

bool MemoryProfileStore::Put(std::string_view key, const ProfileValue& v) {
  if (change_.open()) {
    change_.Write(values_, key, v);
    return true;
  }
  problem_ = refusing_;
  if (refusing_ != SaveProblem::None) return false;
  values_.Put(key, v);
  return true;
}

bool MemoryProfileStore::SetInt(std::string_view key, int32_t value) { return Put(key, ProfileValue::Int(value)); }

bool MemoryProfileStore::SetFloat(std::string_view key, float value) { return Put(key, ProfileValue::Float(value)); }

void MemoryProfileStore::BeginChange() { change_.Begin(); }

bool MemoryProfileStore::CommitChange() {
  if (!change_.End()) return !change_.spoilt();
  // An empty change succeeds even while saves are refused, and leaves the counters and problem_
  // alone.
  if (change_.rows().empty() && !change_.spoilt()) {
    change_.Clear();
    return true;
  }
  problem_ = refusing_;
  if (change_.spoilt() || refusing_ != SaveProblem::None) {
    change_.Undo(values_);
    ++failedCommits_;
    return false;
  }
  change_.Clear();
  ++commits_;
  return true;
}

void MemoryProfileStore::AbandonChange() {
  // With two levels open, an inner abandon takes the depth from 2 to 1 and spoils the change, so
  // the outer commit undoes everything.
  if (change_.End())
    change_.Undo(values_);
  else
    change_.Spoil();
}

}  // namespace hw
