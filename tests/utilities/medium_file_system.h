// A FileSystem for the backup tests: removable media of a given size, and a
// medium that reads back something other than what was written to it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tillora::testing {

class MediumFileSystem final : public FileSystem {
 public:
  // `base` must outlive the wrapper and every file opened through it.
  explicit MediumFileSystem(FileSystem& base) : base_(base) {}

  // The folder `folder` (as the settings name it) holds `bytes` in all: its
  // free space is that less the sizes of the files in it, and a write that
  // would grow its files beyond it fails with NoSpace.
  void SetCapacity(const std::string& folder, uint64_t bytes) { capacity_[folder] = bytes; }
  // Reads of the files whose names end with `suffix` return their first byte
  // changed, as a medium that garbles what it was given.
  void GarbleReadsOf(std::string suffix) { garbled_suffix_ = std::move(suffix); }

  Result<std::unique_ptr<File>> Open(std::string_view name, OpenMode mode,
                                     bool exclusive = true) override;
  bool Exists(std::string_view name) override { return base_.Exists(name); }
  std::string Resolve(std::string_view name) override { return base_.Resolve(name); }
  Result<std::vector<DirEntry>> List(std::string_view pattern) override {
    return base_.List(pattern);
  }
  Status Erase(std::string_view name) override { return base_.Erase(name); }
  Status Rename(std::string_view from, std::string_view to) override {
    return base_.Rename(from, to);
  }
  Status Copy(std::string_view from, std::string_view to) override;
  Result<uint64_t> FreeSpace(std::string_view folder) override;
  Result<DateTime> ModifiedTime(std::string_view name) override { return base_.ModifiedTime(name); }

 private:
  // The capacity of the folder `name` is in, if one was set.
  const uint64_t* CapacityOf(std::string_view name) const;

  FileSystem& base_;
  std::map<std::string, uint64_t, std::less<>> capacity_;
  std::string garbled_suffix_;
};

}  // namespace tillora::testing
