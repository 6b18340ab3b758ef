/*
 * Copies a file by writing a temporary one beside the target and renaming it into place, so that
 * the target name does not show a half-written copy.
 */
#include "platform/copy_file.h"

#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace tillora {
namespace {

constexpr size_t kChunk = 64 * 1024;

// The process id separates programs and the atomic counter separates copies within one, including
// those on different threads.
std::string TemporaryNameFor(std::string_view to) {
  static std::atomic<unsigned> counter{0};
  return std::string(to) + ".~" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

Status CopyBytes(File& in, File& out) {
  std::vector<char> buf(kChunk);
  uint64_t offset = 0;
  for (;;) {
    size_t got = 0;
    TILLORA_RETURN_IF_ERROR(in.ReadAt(offset, buf.size(), buf.data(), &got));
    // A read of no bytes marks the end; an empty source gives an empty copy.
    if (got == 0) break;
    TILLORA_RETURN_IF_ERROR(out.WriteAt(offset, std::string_view(buf.data(), got)));
    offset += got;
  }
  // Synced before the caller renames, so that the new name does not refer to unwritten data.
  return out.Sync();
}

}  // namespace

Status CopyThroughTemporary(FileSystem& fs, std::string_view from, std::string_view to) {
  Result<std::unique_ptr<File>> in = fs.Open(from, OpenMode::kRead, /*exclusive=*/false);
  if (!in.ok()) return in.status();
  std::string temp = TemporaryNameFor(to);
  Status status;
  {
    Result<std::unique_ptr<File>> out = fs.Open(temp, OpenMode::kCreate, /*exclusive=*/true);
    if (!out.ok()) return out.status();
    status = CopyBytes(**in, **out);
  }  // the temporary file is closed before it is renamed or erased
  if (status.ok()) status = fs.Rename(temp, to);
  if (!status.ok()) {
    (void)fs.Erase(temp);  // best effort: the copy's own failure is what counts
    return status;
  }
  return Status::OK();
}

}  // namespace tillora
