/*
 * Keeps files as a map from names to shared nodes, each holding the bytes and the state of its
 * opens. Operations that take a name look it up through Find and then work on the map or the node.
 * An open file holds its own reference to the node, so it goes on working whatever happens to the
 * map entry. Reads and writes go straight to the node, and every open of a file sees them at once.
 */
#include "memory_file_system.h"

#include <algorithm>
#include <cstring>

#include "platform/copy_file.h"
#include "platform/path_names.h"

namespace tillora::fuzz {

// Either exclusive_open is set or shared_opens counts the opens, not both: Open refuses the mix,
// and MemoryFile's constructor and destructor keep the two up to date.
struct MemoryFileSystem::Node {
  std::string bytes;
  int shared_opens = 0;
  bool exclusive_open = false;
};

namespace {

using Node = MemoryFileSystem::Node;

// A POSIX path ends at its first NUL, so a name containing one could not be used whole on disk.
Status CheckName(std::string_view name) {
  if (name.empty()) return Status::InvalidArgument("empty file name");
  if (name.find('\0') != std::string_view::npos) {
    return Status::InvalidArgument("file name with a NUL character");
  }
  return Status::OK();
}

Status NoSuchFile(const std::string& path) {
  return Status::NotFound(path + ": No such file or directory");
}

class MemoryFile final : public File {
 public:
  MemoryFile(std::shared_ptr<Node> node, std::string path, bool writable, bool exclusive)
      : node_(std::move(node)), path_(std::move(path)), writable_(writable), exclusive_(exclusive) {
    // Takes the claim without testing it; Open must have ruled out a conflict first.
    if (exclusive_) {
      node_->exclusive_open = true;
    } else {
      ++node_->shared_opens;
    }
  }
  ~MemoryFile() override {
    if (exclusive_) {
      node_->exclusive_open = false;
    } else {
      --node_->shared_opens;
    }
  }
  // A copy would give up the same claim a second time when destroyed.
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  Status ReadAt(uint64_t offset, size_t n, char* buf, size_t* got) override {
    // A read at or past the end is no error and gets 0 bytes; 5 bytes asked for at offset 8 of a
    // 10-byte file get 2. Testing the offset first keeps the subtraction from wrapping.
    const std::string& bytes = node_->bytes;
    *got = offset >= bytes.size() ? 0 : std::min<uint64_t>(n, bytes.size() - offset);
    if (*got > 0) std::memcpy(buf, bytes.data() + offset, *got);
    return Status::OK();
  }

  Status WriteAt(uint64_t offset, std::string_view data) override {
    TILLORA_RETURN_IF_ERROR(Writable());
    // Returns before the resize, so an empty write past the end does not lengthen the file.
    if (data.empty()) return Status::OK();
    TILLORA_RETURN_IF_ERROR(Fits(offset + data.size()));
    std::string& bytes = node_->bytes;
    // The gap reads as zeros: 4 bytes written at offset 10 of a 6-byte file make it 14 long, with
    // bytes 6 to 9 zero.
    if (bytes.size() < offset + data.size()) bytes.resize(offset + data.size(), '\0');
    std::memcpy(bytes.data() + offset, data.data(), data.size());
    return Status::OK();
  }

  Result<uint64_t> Size() override { return static_cast<uint64_t>(node_->bytes.size()); }

  Status Truncate(uint64_t size) override {
    TILLORA_RETURN_IF_ERROR(Writable());
    // Checked before the resize, so a refused size leaves the bytes as they were.
    TILLORA_RETURN_IF_ERROR(Fits(size));
    node_->bytes.resize(size, '\0');
    return Status::OK();
  }

  Status Sync() override { return Status::OK(); }
  const std::string& path() const override { return path_; }

 private:
  Status Writable() const {
    if (writable_) return Status::OK();
    return Status::IOError(path_ + ": Bad file descriptor");
  }
  Status Fits(uint64_t size) const {
    if (size <= MemoryFileSystem::kMaxFileSize) return Status::OK();
    return Status::NoSpace(path_ + ": No space left on device");
  }

  std::shared_ptr<Node> node_;
  // The name at the time of opening; a later Rename does not change it.
  std::string path_;
  bool writable_;
  bool exclusive_;
};

}  // namespace

// Refills an existing node in place under the spelling already on record, so files open on it see
// the new bytes.
void MemoryFileSystem::SetFile(std::string_view name, std::string bytes) {
  const std::string* found = Find(name);
  std::shared_ptr<Node>& node = files_[found != nullptr ? *found : std::string(name)];
  if (!node) node = std::make_shared<Node>();
  node->bytes = std::move(bytes);
}

std::optional<std::string> MemoryFileSystem::FileBytes(std::string_view name) const {
  const std::string* found = Find(name);
  if (found == nullptr) return std::nullopt;
  return files_.at(*found)->bytes;
}

// The pointer is to a key inside the map and dies with its entry, so a caller that erases the
// entry must copy the name first.
const std::string* MemoryFileSystem::Find(std::string_view name) const {
  auto exact = files_.find(std::string(name));
  if (exact != files_.end()) return &exact->first;
  const std::string* best = nullptr;
  for (const auto& [candidate, node] : files_) {
    // Equal lengths also make candidate[i] valid for every i below.
    if (candidate.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) {
      char a = candidate[i], b = name[i];
      // Only A to Z are folded, whatever the locale; other bytes must match exactly.
      if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
      if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
      same = a == b;
    }
    if (same && (best == nullptr || NameLess(candidate, *best))) best = &candidate;
  }
  return best;
}

Result<std::unique_ptr<File>> MemoryFileSystem::Open(std::string_view name, OpenMode mode,
                                                     bool exclusive) {
  TILLORA_RETURN_IF_ERROR(CheckName(name));
  const std::string path = Resolve(name);
  auto it = files_.find(path);
  if (it == files_.end()) {
    if (mode != OpenMode::kCreate) return NoSuchFile(path);
    // A new node has no opens, so the busy test below cannot fail and leave a stray empty file.
    it = files_.emplace(path, std::make_shared<Node>()).first;
  }
  std::shared_ptr<Node> node = it->second;
  if (node->exclusive_open || (exclusive && node->shared_opens > 0)) {
    return Status::Busy(path + ": the file is in use");
  }
  // Comes after the busy test, so a refused create does not empty the file.
  if (mode == OpenMode::kCreate) node->bytes.clear();
  return std::unique_ptr<File>(
      std::make_unique<MemoryFile>(node, path, mode != OpenMode::kRead, exclusive));
}

bool MemoryFileSystem::Exists(std::string_view name) {
  return CheckName(name).ok() && Find(name) != nullptr;
}

std::string MemoryFileSystem::Resolve(std::string_view name) {
  const std::string* found = Find(name);
  return found != nullptr ? *found : std::string(name);
}

Result<std::vector<DirEntry>> MemoryFileSystem::List(std::string_view pattern) {
  TILLORA_RETURN_IF_ERROR(CheckName(pattern));
  std::vector<DirEntry> entries;
  for (const auto& [name, node] : files_) {
    if (MatchesDosPattern(pattern, name)) {
      entries.push_back(DirEntry{name, static_cast<uint64_t>(node->bytes.size()), {}});
    }
  }
  // The map is in byte order, which need not be the order of NameLess.
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return NameLess(a.name, b.name); });
  return entries;
}

// Succeeds while the file is open. A file created under the name afterwards gets a new node, apart
// from the one still open.
Status MemoryFileSystem::Erase(std::string_view name) {
  TILLORA_RETURN_IF_ERROR(CheckName(name));
  const std::string* found = Find(name);
  if (found == nullptr) return NoSuchFile(std::string(name));
  files_.erase(*found);
  return Status::OK();
}

Status MemoryFileSystem::Rename(std::string_view from, std::string_view to) {
  TILLORA_RETURN_IF_ERROR(CheckName(from));
  TILLORA_RETURN_IF_ERROR(CheckName(to));
  const std::string* found = Find(from);
  if (found == nullptr) return NoSuchFile(std::string(from));
  // A copy, because erasing the entry below destroys the key that found points to.
  const std::string source = *found;
  // As on disk: a case variant of the target is replaced in place, and a
  // rename onto a case variant of the file's own name changes only the case.
  std::string target = Resolve(to);
  // With t.dbf on record, renaming it to T.DBF resolves the target to t.dbf, the source itself;
  // the spelling asked for is then put back.
  if (target == source) target = std::string(to);
  if (target == source) return Status::OK();
  // Holds the node across the erase, which could otherwise drop the last reference and the bytes
  // with it.
  std::shared_ptr<Node> node = files_.at(source);
  files_.erase(source);
  files_[target] = std::move(node);
  return Status::OK();
}

Status MemoryFileSystem::Copy(std::string_view from, std::string_view to) {
  return CopyThroughTemporary(*this, from, to);
}

Result<uint64_t> MemoryFileSystem::FreeSpace(std::string_view) {
  // The same however much is stored, since kMaxFileSize limits each file and not their sum.
  return kMaxFileSize;
}

Result<DateTime> MemoryFileSystem::ModifiedTime(std::string_view name) {
  TILLORA_RETURN_IF_ERROR(CheckName(name));
  if (Find(name) == nullptr) return NoSuchFile(std::string(name));
  // No times are kept, so every existing file reports the same default value.
  return DateTime{};
}

}  // namespace tillora::fuzz
