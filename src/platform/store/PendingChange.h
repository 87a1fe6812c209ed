#pragma once
// The writes of an open change (see ProfileChange), kept beside the store's in-memory copy: each
// key once, with its newest value and what it held before the change, so that a change that fails
// or is dropped can put every key back.
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/ProfileValue.h"

namespace hw {

class PendingChange {
 public:
  struct Row {
    std::string key;
    ProfileValue value;
    bool hadBefore = false;
    ProfileValue before;
  };

  bool open() const { return depth_ > 0; }
  // A write of the change was refused, or an inner change was dropped: the change cannot be whole.
  bool spoilt() const { return spoilt_; }
  const std::vector<Row>& rows() const { return rows_; }

  void Begin() {
    if (depth_++ == 0) spoilt_ = false;
  }
  // Ends one level of nesting; true when that was the outermost.
  bool End() { return depth_ > 0 && --depth_ == 0; }
  void Spoil() { spoilt_ = true; }

  // The write lands in `cache` at once, so reads inside the change see it.
  void Write(ProfileValueMap& cache, std::string_view key, const ProfileValue& v) {
    for (Row& r : rows_)
      if (r.key == key) {
        r.value = v;
        cache.Put(key, v);
        return;
      }
    Row row{std::string(key), v, false, {}};
    if (const ProfileValue* old = cache.Find(key)) {
      row.hadBefore = true;
      row.before = *old;
    }
    rows_.push_back(std::move(row));
    cache.Put(key, v);
  }

  // Every key the change wrote back to what it held before, and the change closed.
  void Undo(ProfileValueMap& cache) {
    for (const Row& r : rows_) {
      if (r.hadBefore)
        cache.Put(r.key, r.before);
      else
        cache.Erase(r.key);
    }
    Clear();
  }

  void Clear() {
    rows_.clear();
    spoilt_ = false;
    depth_ = 0;
  }

 private:
  std::vector<Row> rows_;
  int depth_ = 0;
  bool spoilt_ = false;
};

}  // namespace hw
