#pragma once
// A disk that fills up on command, for SQLite files: while it is full, a write that would make a
// file longer fails with SQLITE_FULL, as it does on a real full disk, after writing the part that
// fits inside the file's current length (a torn write). Writes inside a file's length still land,
// since a full disk keeps the blocks a file already has. It wraps the default SQLite file layer and
// becomes the default for the lifetime of the object, so the profile store uses it unchanged.
struct sqlite3_vfs;

namespace hw::test {

class FullDiskVfs {
 public:
  FullDiskVfs();
  ~FullDiskVfs();
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  void Fill() { full_ = true; }
  void Free() { full_ = false; }
  bool full() const { return full_; }
  // Writes refused since the object was made.
  int refusedWrites() const { return refused_; }

  // Used by the file layer.
  void CountRefused() { ++refused_; }

 private:
  bool full_ = false;
  int refused_ = 0;
  sqlite3_vfs* previous_ = nullptr;
};

}  // namespace hw::test
