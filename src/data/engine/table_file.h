// An open table file (.DBF with its .DBT): record reads through a cache and
// record writes straight to disk.
//
// The table is open exclusively, so what was read stays valid: records are
// read in chunks of about 64 KiB on first use and kept until the table is
// closed, which bounds the memory to the table's size. Every write goes to the
// file before it changes the cache; a write that fails drops the chunk it
// touched, so the cache never holds bytes the file lacks.
//
// Appends keep the table readable at every step: the new records and the 0x1A
// mark are written first, then the record count in the header. A cut-off
// append leaves bytes past the counted records, which reads ignore and the
// next append overwrites; the next open puts the 0x1A mark back behind the
// counted records, for readers that look for it rather than at the count.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/dbf_header.h"
#include "data/engine/memo_file.h"
#include "data/engine/record_format.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::db {

class TableFile {
 public:
  // Opens `name` (with its extension) exclusively for reading and writing,
  // and its memo file when the layout has memo fields. A rewrite of the table
  // that was cut off is completed or discarded first (FinishInterruptedRewrite).
  // NotFound when the table or its memo file is missing; Corruption naming the
  // file when either is not valid.
  static Result<std::unique_ptr<TableFile>> Open(FileSystem& fs, Clock& clock,
                                                 std::string_view name);

  const std::string& path() const { return file_->path(); }
  const RecordFormat& format() const { return format_; }
  uint32_t count() const { return count_; }
  Date last_update() const { return last_update_; }
  // nullptr when the layout has no memo field.
  MemoFile* memo() { return memo_.get(); }

  // The bytes of record `recno` (1 ... count()), valid until the next call
  // that writes or appends.
  Result<std::string_view> Record(uint32_t recno);
  // Overwrites part of record `recno`, from byte `offset` of the record.
  Status Write(uint32_t recno, uint32_t offset, std::string_view bytes);
  // Appends whole records (a multiple of the record length).
  Status Append(std::string_view records);
  // Writes the last-update date and count when the table changed, and syncs
  // table and memo file.
  Status Flush();

  // Pack without reading the table twice. Compact keeps, in order at the front
  // of the cache, the records for which `visit` sets *keep (it may change
  // their bytes), and returns how many there are; the file is not changed, so
  // the cache then no longer matches it. WriteCompacted hands those records to
  // `sink` in runs. The caller then either opens the rewritten table and moves
  // the records into its cache (AdoptCompacted on the new TableFile), or, when
  // the rewrite failed, calls DropCache so that records are read from disk
  // again.
  Result<uint32_t> Compact(const std::function<Status(char* record, bool* keep)>& visit);
  Status WriteCompacted(const std::function<Status(std::string_view records)>& sink);
  void AdoptCompacted(TableFile& from);
  void DropCache();

 private:
  TableFile(Clock& clock, std::unique_ptr<File> file, std::unique_ptr<MemoFile> memo,
            DbfHeader header);
  uint64_t RecordOffset(uint32_t recno) const {
    return header_length_ + static_cast<uint64_t>(recno - 1) * format_.record_length();
  }
  // Dates the table today in its header on the first change.
  Status Touch();
  // The cached bytes of record `recno`, read first when needed.
  Result<char*> Slot(uint32_t recno);

  Clock& clock_;
  std::unique_ptr<File> file_;
  std::unique_ptr<MemoFile> memo_;
  RecordFormat format_;
  uint32_t header_length_;
  uint32_t count_;
  Date last_update_;
  bool touched_ = false;

  // chunks_[i] holds records i * per_chunk_ + 1 onwards (as many as were read
  // or appended since), or has no bytes when not read yet. The bytes have room
  // for a full chunk, so views into a chunk survive appends to it.
  struct Chunk {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;  // bytes that hold records
  };
  uint32_t per_chunk_;
  std::vector<Chunk> chunks_;
  uint32_t compacted_ = 0;  // records Compact kept, 0 when the cache matches the file
};

}  // namespace tillora::db
