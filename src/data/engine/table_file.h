// An open table file (.DBF with its .DBT): record reads through a cache of
// fixed size (RecordCache) and record writes straight to disk.
//
// The table is open exclusively, so what was read stays valid. Every write
// goes to the file before it changes the cache; a write that fails drops what
// the cache held of that record, so the cache never holds bytes the file
// lacks. Passes over the whole table (pack, index builds, appends from
// another table) read it in large blocks past the cache (ReadRecords,
// Stream), so that they hold no more of it than a block.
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
#include "data/engine/record_cache.h"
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
  // Its cache holds at most `cache_bytes` of records.
  static Result<std::unique_ptr<TableFile>> Open(FileSystem& fs, Clock& clock,
                                                 std::string_view name,
                                                 size_t cache_bytes = RecordCache::kDefaultBytes);
  // Records read at once by a pass (Stream).
  static constexpr size_t kStreamBytes = size_t{1} << 20;

  const std::string& path() const { return file_->path(); }
  const RecordFormat& format() const { return format_; }
  uint32_t count() const { return count_; }
  Date last_update() const { return last_update_; }
  // nullptr when the layout has no memo field.
  MemoFile* memo() { return memo_.get(); }

  // The bytes of record `recno` (1 ... count()), valid until the next call
  // that reads a record far from it (another unit of the cache), writes or
  // appends.
  Result<std::string_view> Record(uint32_t recno) {
    if (recno < 1 || recno > count_) return NoSuchRecord(recno);
    const char* bytes = nullptr;
    TILLORA_RETURN_IF_ERROR(cache_.Get(recno, count_, &bytes));
    return std::string_view(bytes, format_.record_length());
  }
  // Reads records first ... first + n - 1 (all of them there) into `into`,
  // past the cache.
  Status ReadRecords(uint32_t first, uint32_t n, std::string* into);
  // Hands the records from `first` to the last to `visit` in order, in
  // blocks of about kStreamBytes read past the cache, with the number of the
  // first record of each block. The table must not change meanwhile.
  Status Stream(uint32_t first,
                const std::function<Status(uint32_t first, std::string_view records)>& visit);
  // Overwrites part of record `recno`, from byte `offset` of the record.
  Status Write(uint32_t recno, uint32_t offset, std::string_view bytes);
  // Appends whole records (a multiple of the record length).
  Status Append(std::string_view records);
  // Writes the last-update date and count when the table changed, and syncs
  // table and memo file.
  Status Flush();

 private:
  TableFile(Clock& clock, std::unique_ptr<File> file, std::unique_ptr<MemoFile> memo,
            DbfHeader header, size_t cache_bytes);
  uint64_t RecordOffset(uint32_t recno) const {
    return header_length_ + static_cast<uint64_t>(recno - 1) * format_.record_length();
  }
  Status NoSuchRecord(uint32_t recno) const;
  // Dates the table today in its header on the first change.
  Status Touch();

  Clock& clock_;
  std::unique_ptr<File> file_;
  std::unique_ptr<MemoFile> memo_;
  RecordFormat format_;
  uint32_t header_length_;
  uint32_t count_;
  Date last_update_;
  bool touched_ = false;
  RecordCache cache_;
};

}  // namespace tillora::db
