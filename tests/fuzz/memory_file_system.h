// A file system held in memory, for the fuzz harnesses: nothing reaches the
// disk, so no input can leave files behind, and a run costs only the work of
// the code under test.
//
// It behaves as the POSIX file services do where the engine relies on them:
// a name resolves ignoring ASCII case (the exact name first, else the first
// case variant in NameLess order); an exclusive open fails with Busy while the
// file is open anywhere, a shared open while it is open exclusively; an open
// file keeps its bytes when it is renamed or erased; Rename replaces its
// target. There are no folders: a name with a '/' in it is just a name.
//
// No file grows beyond kMaxFileSize: a write or truncation past it fails with
// NoSpace, as on a full disk, so that a damaged file pointing far beyond its
// end cannot make a run allocate without bound.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tillora::fuzz {

class MemoryFileSystem final : public FileSystem {
 public:
  static constexpr uint64_t kMaxFileSize = 16 << 20;

  // Makes `name` hold `bytes`, creating it or replacing what it held.
  void SetFile(std::string_view name, std::string bytes);
  // The bytes of the file `name` resolves to; nullopt when there is none.
  std::optional<std::string> FileBytes(std::string_view name) const;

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

  // One file's bytes and who has it open, shared with its open files.
  struct Node;

 private:
  // The name on record that `name` resolves to, or nullptr.
  const std::string* Find(std::string_view name) const;

  std::map<std::string, std::shared_ptr<Node>> files_;
};

}  // namespace tillora::fuzz
