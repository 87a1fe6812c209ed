/*
 * Puts a layer between SQLite and its default file layer and passes calls through, except that
 * file growth is charged against the room left in the FullDiskVfs object. The constructor fills
 * the two callback tables and registers the layer as the default; from then on Open builds a File
 * pair for each file, and the other file callbacks reach the real one through Real. Write and
 * FileControl take room, Truncate and FileControl give it back. The callbacks share g_disk and
 * g_real, so just one object can exist at a time.
 */
#include "faults/FullDiskVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace hw::test {
namespace {

// The one disk in use; the layer's functions are plain C callbacks and find it here.
FullDiskVfs* g_disk = nullptr;
// The default layer found by the constructor; Open and the other layer-wide callbacks pass it, not
// g_vfs, as their first argument, since it expects its own object there.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

// Our file: the real file's state follows it in the same allocation.
struct File {
  // Must stay the first member: SQLite hands back a pointer to it, and Real casts that pointer to
  // File.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), buf, amount, offset);
}

// With the disk full, only the bytes past the file's end need room. For a 4096-byte file, 200
// bytes at offset 4000 need 4200 - 4096 = 104; if Take refuses them, the first 96 are still
// written and SQLITE_FULL is returned.
int Write(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
  sqlite3_file* real = Real(f);
  if (g_disk && g_disk->full()) {
    sqlite3_int64 size = 0;
    int rc = real->pMethods->xFileSize(real, &size);
    if (rc != SQLITE_OK) return rc;
    if (offset + amount > size && !g_disk->Take(offset + amount - size)) {
      // What fits in the blocks the file already has is written; the rest is not.
      if (offset < size) real->pMethods->xWrite(real, buf, static_cast<int>(size - offset), offset);
      g_disk->CountRefused();
      return SQLITE_FULL;
    }
  }
  return real->pMethods->xWrite(real, buf, amount, offset);
}

// The length has to be read before the cut, because afterwards the number of freed bytes is lost.
// Room comes back only if the cut succeeded.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  sqlite3_int64 before = 0;
  Real(f)->pMethods->xFileSize(Real(f), &before);
  int rc = Real(f)->pMethods->xTruncate(Real(f), size);
  if (rc == SQLITE_OK && g_disk) g_disk->GiveBack(before - size);
  return rc;
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }

int FileControl(sqlite3_file* f, int op, void* arg) {
  // Growing a file ahead of time is a write as well.
  if (op == SQLITE_FCNTL_SIZE_HINT && g_disk && g_disk->full()) {
    sqlite3_int64 size = 0;
    Real(f)->pMethods->xFileSize(Real(f), &size);
    // The hint carries the total size wanted, not the increase. Room for the whole increase is
    // taken before the real call, so another thread cannot spend it meanwhile.
    const sqlite3_int64 wanted = *static_cast<sqlite3_int64*>(arg) - size;
    if (wanted > 0 && !g_disk->Take(wanted)) {
      g_disk->CountRefused();
      return SQLITE_FULL;
    }
    // The hint may grow the file less than asked, or not at all: only what it took is used.
    int rc = Real(f)->pMethods->xFileControl(Real(f), op, arg);
    sqlite3_int64 after = size;
    Real(f)->pMethods->xFileSize(Real(f), &after);
    // Settles the advance: if 1000 bytes were taken and the file grew by 400, 600 go back.
    if (wanted > 0) g_disk->GiveBack(wanted - (after - size));
    return rc;
  }
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}

int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
// No memory-mapped reads: every read goes through Read above.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}
// Fetch hands out no pointer, so there is nothing to release.
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  // The real file's state starts right after File, in the space that szOsFile adds for it.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->base.pMethods = nullptr;
  int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  // SQLite calls xClose after a failed open too if pMethods is set. Ours is therefore set exactly
  // when the real file's is, whatever rc says, so the real file gets its close.
  if (file->real->pMethods) file->base.pMethods = &g_methods;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int micros) { return g_real->xSleep(g_real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

}  // namespace

FullDiskVfs::FullDiskVfs() {
  if (g_disk) throw std::logic_error("one full disk at a time");
  // SQLite registers its built-in layers while initialising, so this comes before the search for
  // the default one.
  sqlite3_initialize();
  previous_ = sqlite3_vfs_find(nullptr);
  g_real = previous_;
  g_methods = {};
  // Version 3 tells SQLite that the shared-memory and fetch entries are present, so they must all
  // be filled in.
  g_methods.iVersion = 3;
  g_methods.xClose = Close;
  g_methods.xRead = Read;
  g_methods.xWrite = Write;
  g_methods.xTruncate = Truncate;
  g_methods.xSync = Sync;
  g_methods.xFileSize = FileSize;
  g_methods.xLock = Lock;
  g_methods.xUnlock = Unlock;
  g_methods.xCheckReservedLock = CheckReservedLock;
  g_methods.xFileControl = FileControl;
  g_methods.xSectorSize = SectorSize;
  g_methods.xDeviceCharacteristics = DeviceCharacteristics;
  g_methods.xShmMap = ShmMap;
  g_methods.xShmLock = ShmLock;
  g_methods.xShmBarrier = ShmBarrier;
  g_methods.xShmUnmap = ShmUnmap;
  g_methods.xFetch = Fetch;
  g_methods.xUnfetch = Unfetch;

  g_vfs = {};
  g_vfs.iVersion = 2;
  // SQLite allocates this many bytes per open file: our File plus what the real layer needs behind
  // it.
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
  g_vfs.mxPathname = g_real->mxPathname;
  g_vfs.zName = "haulway-full-disk";
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_vfs.xAccess = Access;
  g_vfs.xFullPathname = FullPathname;
  g_vfs.xDlOpen = DlOpen;
  g_vfs.xDlError = DlError;
  g_vfs.xDlSym = DlSym;
  g_vfs.xDlClose = DlClose;
  g_vfs.xRandomness = Randomness;
  g_vfs.xSleep = Sleep;
  g_vfs.xCurrentTime = CurrentTime;
  g_vfs.xGetLastError = GetLastError;
  g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  if (sqlite3_vfs_register(&g_vfs, 1) != SQLITE_OK) throw std::runtime_error("cannot register the full-disk layer");
  // Set only once registration has succeeded, so a constructor that throws leaves g_disk null and
  // another object can still be made.
  g_disk = this;
}

// Makes the earlier layer the default again by name, not leaving SQLite to pick one. The callbacks
// test g_disk before using it, so a file still open after this is written without any limit.
FullDiskVfs::~FullDiskVfs() {
  sqlite3_vfs_unregister(&g_vfs);
  sqlite3_vfs_register(previous_, 1);
  g_disk = nullptr;
}

}  // namespace hw::test
