#include "data/engine/memo_file.h"

#include <algorithm>
#include <cstring>

namespace tillora::db {
namespace {

constexpr char kEndOfText = 0x1A;
constexpr char kEndMarks[] = {kEndOfText, kEndOfText};

void PutU32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t BlocksFor(uint64_t size) {
  return static_cast<uint32_t>((size + MemoFile::kBlockSize - 1) / MemoFile::kBlockSize);
}

}  // namespace

Result<std::unique_ptr<MemoFile>> MemoFile::Open(FileSystem& fs, std::string_view name) {
  Result<std::unique_ptr<File>> file = fs.Open(name, OpenMode::kReadWrite);
  if (!file.ok()) return file.status();
  std::unique_ptr<File> f = std::move(file).value();
  Result<uint64_t> size = f->Size();
  if (!size.ok()) return size.status();
  char head[4];
  size_t got = 0;
  TILLORA_RETURN_IF_ERROR(f->ReadAt(0, sizeof head, head, &got));
  if (got < sizeof head) {
    return Status::Corruption(f->path() + ": memo file too short for its header (" +
                              std::to_string(*size) + " bytes)");
  }
  // The header's next-free number is not trusted: behind the end of the data
  // (other writers do not all keep it) it would overwrite texts, far past it
  // it would leave a hole. New texts go right after the data.
  const uint32_t used = std::max<uint32_t>(BlocksFor(*size), 1);
  bool cut_text = false;
  if (used > 1) {
    char last[kBlockSize];
    const uint64_t offset = static_cast<uint64_t>(used - 1) * kBlockSize;
    TILLORA_RETURN_IF_ERROR(f->ReadAt(offset, sizeof last, last, &got));
    cut_text = std::memchr(last, kEndOfText, got) == nullptr;
  }
  return std::unique_ptr<MemoFile>(new MemoFile(std::move(f), *size, used, cut_text));
}

Result<std::unique_ptr<MemoFile>> MemoFile::Create(FileSystem& fs, std::string_view name) {
  Result<std::unique_ptr<File>> file = fs.Open(name, OpenMode::kCreate);
  if (!file.ok()) return file.status();
  std::unique_ptr<File> f = std::move(file).value();
  std::string header(kBlockSize, '\0');
  PutU32(header.data(), 1);
  header[16] = 0x03;
  TILLORA_RETURN_IF_ERROR(f->WriteAt(0, header));
  return std::unique_ptr<MemoFile>(new MemoFile(std::move(f), kBlockSize, 1, false));
}

Result<std::string> MemoFile::Read(uint32_t block) {
  uint64_t offset = static_cast<uint64_t>(block) * kBlockSize;
  std::string text;
  if (block == 0 || offset >= size_) return text;
  char buf[kBlockSize];
  while (offset < size_) {
    size_t got = 0;
    TILLORA_RETURN_IF_ERROR(file_->ReadAt(offset, sizeof buf, buf, &got));
    if (got == 0) break;
    const void* end = std::memchr(buf, kEndOfText, got);
    if (end != nullptr) {
      text.append(buf, static_cast<const char*>(end) - buf);
      return text;
    }
    text.append(buf, got);
    offset += got;
  }
  return text;
}

Result<uint32_t> MemoFile::Append(std::string_view text) {
  if (text.empty()) return 0u;
  if (text.find(kEndOfText) != std::string_view::npos) {
    return Status::InvalidArgument(path() + ": memo text cannot hold the byte 0x1A");
  }
  if (cut_text_) {
    // The cut text's end mark, right after it; the new text follows in the
    // next block.
    TILLORA_RETURN_IF_ERROR(file_->WriteAt(size_, std::string_view(kEndMarks, 2)));
    size_ += 2;
    next_free_ = std::max(next_free_, BlocksFor(size_));
    cut_text_ = false;
  }
  uint64_t blocks = (text.size() + 2 + kBlockSize - 1) / kBlockSize;
  if (next_free_ + blocks > UINT32_MAX) {
    return Status::NoSpace(path() + ": memo file has no free block numbers left");
  }
  std::string data(blocks * kBlockSize, '\0');
  std::memcpy(data.data(), text.data(), text.size());
  data[text.size()] = kEndOfText;
  data[text.size() + 1] = kEndOfText;
  uint32_t first = next_free_;
  uint64_t offset = static_cast<uint64_t>(first) * kBlockSize;
  // The text first, then the header: a write cut off between the two leaves
  // the blocks past the recorded end, where the next append overwrites them.
  TILLORA_RETURN_IF_ERROR(file_->WriteAt(offset, data));
  uint32_t next = first + static_cast<uint32_t>(blocks);
  char head[4];
  PutU32(head, next);
  if (offset + data.size() > size_) size_ = offset + data.size();
  next_free_ = next;
  TILLORA_RETURN_IF_ERROR(file_->WriteAt(0, std::string_view(head, sizeof head)));
  return first;
}

Status MemoFile::Sync() {
  return file_->Sync();
}

}  // namespace tillora::db
