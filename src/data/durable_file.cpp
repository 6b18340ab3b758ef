/*
 * Each function opens its own handle on the named file and stops at the first step that fails,
 * returning that step's status.
 */
#include "data/durable_file.h"

#include <memory>

namespace tillora::data {

Status WriteDurably(FileSystem& fs, std::string_view name, std::string_view bytes) {
  auto file = fs.Open(name, OpenMode::kCreate);
  if (!file.ok()) return file.status();
  TILLORA_RETURN_IF_ERROR((*file)->WriteAt(0, bytes));
  return (*file)->Sync();
}

Result<std::string> ReadWhole(FileSystem& fs, std::string_view name) {
  auto file = fs.Open(name, OpenMode::kRead);
  if (!file.ok()) return file.status();
  Result<uint64_t> size = (*file)->Size();
  if (!size.ok()) return size.status();
  std::string bytes(*size, '\0');
  size_t got = 0;
  TILLORA_RETURN_IF_ERROR((*file)->ReadAt(0, bytes.size(), bytes.data(), &got));
  // A read that got fewer bytes than Size reported is cut to those bytes, so no zero padding
  // passes for content.
  bytes.resize(got);
  return bytes;
}

Status EmptyAndErase(FileSystem& fs, std::string_view name) {
  if (!fs.Exists(name)) return Status::OK();
  {
    // The inner block closes this handle before the erase, which therefore never meets a file
    // still held open here.
    auto file = fs.Open(name, OpenMode::kReadWrite);
    if (!file.ok()) return file.status();
    TILLORA_RETURN_IF_ERROR((*file)->Truncate(0));
    TILLORA_RETURN_IF_ERROR((*file)->Sync());
  }
  return fs.Erase(name);
}

}  // namespace tillora::data
