#pragma once
// The profile store on an SQLite file: one row per key with its type, in WAL mode.
//
// * Every write outside a change is its own committed transaction before the call returns, so a
//   process killed at any instant keeps every write that had returned true. A change (see
//   ProfileChange) is held in memory until its commit and then written in one transaction. The journal is synced at checkpoints,
//   not at every write (synchronous=NORMAL): a power cut may lose the last writes, never the file.
// * Reads come from a write-through copy of every row, loaded at open; the connection holds the
//   file exclusively, so no other writer can make that copy stale.
// * A file that cannot be opened or fails its quick check at open is moved aside as
//   "<name>.broken-<UTC timestamp>" (with its journal), one log line says so, and a new profile
//   begins. Nothing is ever deleted.
// * Journal folding is left to Checkpoint(), which ProfileCheckpointSystem calls between frames
//   when the journal grows or saving pauses; a large backstop threshold keeps the journal bounded
//   if no checkpoint comes. A journal that has been folded in whole is cut back to 64 KiB.
#include <filesystem>
#include <memory>

#include "platform/store/ProfileStore.h"
#include "platform/store/ProfileStoreError.h"

namespace hw {

class SqliteProfileStore final : public ProfileStore {
 public:
  // Opens the profile at `file`, creating its folder and the file when missing.
  // Throws ProfileStoreError when the folder cannot be created or written, the file is read-only,
  // another process has it open, or a broken file cannot be moved aside.
  explicit SqliteProfileStore(const std::filesystem::path& file);
  ~SqliteProfileStore() override;

  int32_t GetInt(std::string_view key, int32_t fallback) const override;
  float GetFloat(std::string_view key, float fallback) const override;
  bool SetInt(std::string_view key, int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  void BeginChange() override;
  bool CommitChange() override;
  void AbandonChange() override;
  SaveProblem saveProblem() const override;
  void Checkpoint() override;
  void StartCheckpoint() override;
  void WaitForCheckpoint() override;
  int journalRecords() override;

  const std::filesystem::path& path() const;
  // Where a broken file found at open was moved; empty when the file was sound.
  const std::filesystem::path& movedAside() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hw
