// The memo file (.DBT) of a dBASE III PLUS table.
//
// Byte layout: 512-byte blocks. Block 0 is the header: the next free block
// number (u32, little-endian) at offset 0, the version byte 0x03 at offset 16,
// zeros elsewhere. A memo text starts at the beginning of a block, runs over
// as many blocks as it needs and is ended by 0x1A 0x1A; the rest of its last
// block is zeros. The table's memo field holds the number of the first block.
//
// Texts are never rewritten in place: a changed text goes to new blocks at the
// end and the record then points there, so a write that fails or is cut off
// leaves the old text readable. The old blocks stay unused until the table is
// packed.
//
// Reading is tolerant: a block number beyond the file reads as empty text, and
// a text whose end mark is missing (a file cut off mid-text) reads up to the
// end of the file. A single 0x1A also ends a text, as other writers use it.
//
// New texts go right after the data, whatever block the header names as the
// next free one (a number far past the end, from a damaged or cut header,
// would leave a hole of that size). When the data ends inside a text, the
// first append writes that text's end mark first, so that the cut text keeps
// reading as it did instead of running on into the new one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::db {

class MemoFile {
 public:
  static constexpr uint32_t kBlockSize = 512;

  // Opens an existing memo file exclusively for reading and writing.
  // NotFound when it is missing; Corruption (naming the file) when it is
  // shorter than its header block's first 4 bytes.
  static Result<std::unique_ptr<MemoFile>> Open(FileSystem& fs, std::string_view name);
  // Creates (empties) a memo file holding only its header block.
  static Result<std::unique_ptr<MemoFile>> Create(FileSystem& fs, std::string_view name);

  // The text starting at `block`; "" for block 0 or a block past the end.
  Result<std::string> Read(uint32_t block);
  // Appends `text` in new blocks and returns the first one; 0 (and nothing
  // written) for empty text. InvalidArgument when the text holds 0x1A, which
  // would end it early when read back.
  Result<uint32_t> Append(std::string_view text);
  Status Sync();
  const std::string& path() const { return file_->path(); }
  // Blocks in the file, the header block included.
  uint32_t block_count() const {
    return static_cast<uint32_t>((size_ + kBlockSize - 1) / kBlockSize);
  }

 private:
  MemoFile(std::unique_ptr<File> file, uint64_t size, uint32_t next_free, bool cut_text)
      : file_(std::move(file)), size_(size), next_free_(next_free), cut_text_(cut_text) {}

  std::unique_ptr<File> file_;
  uint64_t size_;
  // Invariant: next_free_ * kBlockSize >= size_, so appends never overwrite
  // a block that holds data.
  uint32_t next_free_;
  // The data ends inside a text: its last block holds no end mark.
  bool cut_text_;
};

}  // namespace tillora::db
