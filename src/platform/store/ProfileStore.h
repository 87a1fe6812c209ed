#pragma once
// The profile store: the player's progress and settings, a persistent map from text keys to
// 32-bit integers and 32-bit floats. The game reaches its engine's through ProfileStoreOf(engine).
#include <cstdint>
#include <string_view>

namespace hw {

// Why the last save failed, in words a player understands ("the disk is full").
enum class SaveProblem { None, DiskFull, CannotWrite };
inline std::string_view DescribeSaveProblem(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::None: return "";
    case SaveProblem::DiskFull: return "the disk is full";
    case SaveProblem::CannotWrite: return "the profile cannot be written";
  }
  return "";
}

class ProfileStore {
 public:
  ProfileStore() = default;
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;
  virtual ~ProfileStore() = default;

  // The stored value when the key holds a value of that type; otherwise (absent, or stored as the
  // other type) `fallback`. A key is only ever a key: any text is fine, quotes and semicolons too.
  // Inside a change (below) a read sees the change's own writes.
  virtual int32_t GetInt(std::string_view key, int32_t fallback) const = 0;
  virtual float GetFloat(std::string_view key, float fallback) const = 0;

  // Outside a change: true once the value is stored for good, so it survives the process being
  // killed the moment the call returns. False when it could not be stored (the reason is logged);
  // the key then keeps the value it had, and every read goes on seeing that value.
  // Inside a change: true when the value joins the change; it is stored with the change or not at all.
  virtual bool SetInt(std::string_view key, int32_t value) = 0;
  virtual bool SetFloat(std::string_view key, float value) = 0;

  // One player action that writes several keys is one change: its writes reach the file together,
  // in one transaction, or none of them does. Use ProfileChange rather than these three. Changes
  // nest: an inner one joins the outermost, which alone decides. Stores that keep nothing (test
  // doubles) write through and ignore the grouping.
  virtual void BeginChange() {}
  // Ends one level of nesting. At the outermost level: true once every write of the change is
  // stored for good; false when it could not be (logged), and then every key the change wrote
  // reads as it did before the change began. At an inner level: false when a write has already
  // been refused, else true (the outermost commit still decides).
  virtual bool CommitChange() { return true; }
  // Ends one level of nesting without committing: the whole change is dropped, and every key
  // reads as before it began, once the outermost level ends.
  virtual void AbandonChange() {}

  // What made the last failed save fail; None once a save has worked again.
  virtual SaveProblem saveProblem() const { return SaveProblem::None; }

  // Folds the write journal into the main file and returns when it is done (after a fold that was
  // already running). Milliseconds: at scene changes and at exit. Stores without a journal do nothing.
  virtual void Checkpoint() {}
  // Starts a fold on a worker thread and returns at once, for use between frames; while one runs
  // this does nothing. A save made meanwhile waits for it.
  virtual void StartCheckpoint() { Checkpoint(); }
  // Waits for a fold that StartCheckpoint began.
  virtual void WaitForCheckpoint() {}
  // Records in the write journal that no fold has taken in yet (0 without a journal).
  virtual int journalRecords() { return 0; }
};

}  // namespace hw
