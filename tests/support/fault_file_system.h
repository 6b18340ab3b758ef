// A FileSystem for tests that wraps another one and makes chosen operations
// fail, to prove that a failed write loses nothing.
//
//   auto real = NewPosixFileSystem();
//   testing::FaultFileSystem fs(*real);
//   fs.FailWritesAfter(100);   // disk full once 100 more bytes are written
//   fs.FailRenames();          // every Rename fails
//   fs.FailRenames(2, 1);      // two more succeed, the third fails, then all work
//   fs.SetReadOnly();          // opens for writing, Erase and Rename fail
//   fs.FailListings();         // an unreadable folder: every List fails
//   fs.Heal();                 // everything works again
//
// Files opened through the wrapper are wrapped too, so the faults reach writes
// on files opened before the fault was set. Copy goes through the wrapper's own
// Open and Rename, so it fails the same way. Failures are IOError, except the
// full disk, which is NoSpace; each message names the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tillora::testing {

struct FaultState;

class FaultFileSystem final : public FileSystem {
 public:
  // `base` must outlive the wrapper and every file opened through it.
  explicit FaultFileSystem(FileSystem& base);
  ~FaultFileSystem() override;

  // Lets `bytes` more bytes be written, over all files, then the disk is full:
  // the write that crosses the limit writes what still fits and fails with
  // NoSpace, and so does every later write.
  void FailWritesAfter(uint64_t bytes);
  // After `after` more renames have succeeded, the next `times` renames fail
  // (kAlways: all of them).
  static constexpr int kAlways = -1;
  void FailRenames(int after = 0, int times = kAlways);
  // A read-only medium: kReadWrite and kCreate opens, Erase and Rename fail.
  void SetReadOnly(bool on = true);
  // A folder that cannot be read (a medium taken out): every List fails.
  void FailListings(bool on = true);
  // Clears every fault.
  void Heal();

  // Bytes written through the wrapper so far (those that reached the disk),
  // and renames done through it (those that succeeded).
  uint64_t bytes_written() const;
  int renames_done() const;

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

 private:
  FileSystem& base_;
  std::shared_ptr<FaultState> faults_;  // shared with the wrapped files
};

}  // namespace tillora::testing
