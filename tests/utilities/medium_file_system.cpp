/*
 * Wraps another file system so that tests can give a folder a fixed size or make files read back
 * wrong. Open chooses the wrappers from the name it is given: a file in a folder with a capacity
 * asks FreeSpace before a write that grows it, and a name with the garbled suffix gets altered
 * reads. Copy is handed this object rather than the base, so copies meet the same limits.
 */
#include "medium_file_system.h"

#include <utility>

#include "platform/copy_file.h"

namespace tillora::testing {
namespace {

class GarblingFile final : public File {
 public:
  explicit GarblingFile(std::unique_ptr<File> base) : base_(std::move(base)) {}

  Status ReadAt(uint64_t offset, size_t n, char* buf, size_t* got) override {
    TILLORA_RETURN_IF_ERROR(base_->ReadAt(offset, n, buf, got));
    // Flipping one bit always changes the byte: 'a' (0x61) is read as 'A' (0x41). The stored byte
    // stays as written, and a read that starts past offset 0 passes unchanged.
    if (offset == 0 && *got > 0) buf[0] = static_cast<char>(buf[0] ^ 0x20);
    return Status::OK();
  }
  Status WriteAt(uint64_t offset, std::string_view data) override {
    return base_->WriteAt(offset, data);
  }
  Result<uint64_t> Size() override { return base_->Size(); }
  Status Truncate(uint64_t size) override { return base_->Truncate(size); }
  Status Sync() override { return base_->Sync(); }
  const std::string& path() const override { return base_->path(); }

 private:
  std::unique_ptr<File> base_;
};

// Writes that would take the folder's files beyond its capacity fail.
class CapacityFile final : public File {
 public:
  CapacityFile(std::unique_ptr<File> base, FileSystem& fs, std::string folder)
      : base_(std::move(base)), fs_(fs), folder_(std::move(folder)) {}

  Status ReadAt(uint64_t offset, size_t n, char* buf, size_t* got) override {
    return base_->ReadAt(offset, n, buf, got);
  }
  Status WriteAt(uint64_t offset, std::string_view data) override {
    auto size = base_->Size();
    if (!size.ok()) return size.status();
    const uint64_t end = offset + data.size();
    // Only growth needs room: 30 bytes at offset 90 of a 100-byte file end at 120, so 20 must be
    // free, while overwriting within the file costs nothing.
    if (end > *size) {
      auto free = fs_.FreeSpace(folder_);
      if (!free.ok()) return free.status();
      if (end - *size > *free) return Status::NoSpace(path() + ": the medium is full");
    }
    return base_->WriteAt(offset, data);
  }
  Result<uint64_t> Size() override { return base_->Size(); }
  Status Truncate(uint64_t size) override { return base_->Truncate(size); }
  Status Sync() override { return base_->Sync(); }
  const std::string& path() const override { return base_->path(); }

 private:
  std::unique_ptr<File> base_;
  // The MediumFileSystem itself, not its base, so that FreeSpace counts against the set capacity.
  FileSystem& fs_;
  std::string folder_;
};

// An empty tail matches no name, so nothing is garbled while no suffix is set.
bool EndsWith(std::string_view s, std::string_view tail) {
  return !tail.empty() && s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

Result<std::unique_ptr<File>> MediumFileSystem::Open(std::string_view name, OpenMode mode,
                                                     bool exclusive) {
  auto file = base_.Open(name, mode, exclusive);
  if (!file.ok()) return file;
  std::unique_ptr<File> opened = std::move(file).value();
  if (CapacityOf(name) != nullptr) {
    // A capacity was found, so the name is known to contain a slash.
    std::string folder(name.substr(0, name.rfind('/')));
    opened = std::make_unique<CapacityFile>(std::move(opened), *this, std::move(folder));
  }
  if (EndsWith(name, garbled_suffix_)) opened = std::make_unique<GarblingFile>(std::move(opened));
  return opened;
}

const uint64_t* MediumFileSystem::CapacityOf(std::string_view name) const {
  size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return nullptr;
  auto capacity = capacity_.find(name.substr(0, slash));
  return capacity == capacity_.end() ? nullptr : &capacity->second;
}

Status MediumFileSystem::Copy(std::string_view from, std::string_view to) {
  return CopyThroughTemporary(*this, from, to);
}

Result<uint64_t> MediumFileSystem::FreeSpace(std::string_view folder) {
  auto capacity = capacity_.find(folder);
  if (capacity == capacity_.end()) return base_.FreeSpace(folder);
  auto files = base_.List(std::string(folder) + "/*.*");
  if (!files.ok()) return files.status();
  uint64_t used = 0;
  for (const DirEntry& f : *files) used += f.size;
  // The sizes are unsigned: a capacity set below what the folder already holds, say 100 against
  // 130, must give 0 and not wrap round to a huge number.
  return used >= capacity->second ? 0 : capacity->second - used;
}

}  // namespace tillora::testing
