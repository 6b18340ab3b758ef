// A FileSystem for crash tests: it passes everything through to another one
// and counts the operations that change the disk (a write, a truncate, a
// create, a rename, an erase; a copy counts as its steps). Given a stop point
// k, it ends the process with SIGKILL just before the k-th of them, as a crash
// or a kill would: what was written before stays on disk (the system holds
// it, synced or not), the k-th change and everything after it never happen,
// and no destructor or exit handler runs. For the same reason Sync does
// nothing here: against a kill, data the system holds is as safe as data on
// the disk, and a sweep of many stops need not wait for the disk.
//
//   auto real = NewPosixFileSystem();
//   testing::KillFileSystem fs(*real, 17);   // killed before the 17th change
//   testing::KillFileSystem count(*real);    // never stops; count.changes()
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tillora::testing {

class KillFileSystem final : public FileSystem {
 public:
  // `base` must outlive the wrapper and every file opened through it.
  // `stop_at` 0: never stop.
  explicit KillFileSystem(FileSystem& base, uint64_t stop_at = 0);
  ~KillFileSystem() override;

  // Changes made through the wrapper so far.
  uint64_t changes() const;

  Result<std::unique_ptr<File>> Open(std::string_view name, OpenMode mode,
                                     bool exclusive = true) override;
  bool Exists(std::string_view name) override;
  std::string Resolve(std::string_view name) override;
  Result<std::vector<DirEntry>> List(std::string_view pattern) override;
  Status Erase(std::string_view name) override;
  Status Rename(std::string_view from, std::string_view to) override;
  Status Copy(std::string_view from, std::string_view to) override;
  Result<uint64_t> FreeSpace(std::string_view folder) override;
  Result<DateTime> ModifiedTime(std::string_view name) override;

  struct Counter;

 private:
  FileSystem& base_;
  std::shared_ptr<Counter> counter_;  // shared with the wrapped files
};

}  // namespace tillora::testing
