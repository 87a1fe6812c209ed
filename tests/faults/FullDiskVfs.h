#pragma once
// A disk that fills up on command, for SQLite files: while it is full (or once the room it was
// given is used up), a write that would make a file longer fails with SQLITE_FULL, as it does on a real full disk, after writing the part that
// fits inside the file's current length (a torn write). Writes inside a file's length still land,
// since a full disk keeps the blocks a file already has. It wraps the default SQLite file layer and
// becomes the default for the lifetime of the object, so the profile store uses it unchanged.
#include <atomic>

struct sqlite3_vfs;

namespace hw::test {

class FullDiskVfs {
 public:
  FullDiskVfs();
  ~FullDiskVfs();
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  void Fill() { Allow(0); }
  // A nearly full disk: from now on the files may grow by `bytes` in all (a file cut shorter gives
  // its bytes back); past that the disk is full.
  void Allow(long long bytes) {
    room_ = bytes;
    full_ = true;
  }
  void Free() { full_ = false; }
  bool full() const { return full_; }
  // Takes `bytes` of the room left; false (and nothing taken) when they do not fit.
  bool Take(long long bytes) {
    if (!full_ || bytes <= 0) return true;
    for (long long room = room_.load();;) {
      if (bytes > room) return false;
      if (room_.compare_exchange_weak(room, room - bytes)) return true;
    }
  }
  void GiveBack(long long bytes) {
    if (full_ && bytes > 0) room_ += bytes;
  }
  // Writes refused since the object was made.
  int refusedWrites() const { return refused_; }

  // Used by the file layer.
  void CountRefused() { ++refused_; }

 private:
  // The store folds its journal on a worker thread, which writes through this layer too.
  std::atomic<bool> full_ = false;
  std::atomic<long long> room_ = 0;
  std::atomic<int> refused_ = 0;
  sqlite3_vfs* previous_ = nullptr;
};

}  // namespace hw::test
