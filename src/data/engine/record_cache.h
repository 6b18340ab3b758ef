// The records of one table file held in memory within a fixed budget, so that
// an open table costs the same memory whatever its size.
//
// Records are read in units of about kUnitBytes (a whole number of records)
// and kept until the budget needs their room; the least recently used unit
// goes first. A unit read right after the unit before it starts a read-ahead
// of up to kReadAheadBytes in one call, so that a pass through the table in
// record order reads it in large blocks, while a jump to a record reads only
// its unit.
//
// The cache holds only what the file holds: writes go to the file first and
// are then copied into a held unit (Wrote), or, when they failed, the unit
// is forgotten (Forget), so that it is read from the file again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::db {

class RecordCache {
 public:
  static constexpr size_t kDefaultBytes = size_t{8} << 20;
  static constexpr size_t kUnitBytes = 8 * 1024;
  static constexpr size_t kReadAheadBytes = size_t{1} << 20;

  // Records of `length` bytes start at byte `first_offset` of `file`, which
  // must outlive the cache; `name` names it in errors. At least two units
  // are held whatever `budget` says.
  RecordCache(File& file, std::string name, uint64_t first_offset, uint32_t length,
              size_t budget = kDefaultBytes);

  // The bytes of record `recno` of a table of `count` records (1 <= recno <=
  // count), read when needed. They stay valid until the next call that reads
  // a record of another unit or changes the cache. Corruption naming the file
  // when it ends before the record.
  Status Get(uint32_t recno, uint32_t count, const char** bytes) {
    const uint32_t i = recno - 1;
    if (i - last_first_ < last_records_) {
      *bytes = last_bytes_ + static_cast<size_t>(i - last_first_) * length_;
      return Status::OK();
    }
    return Find(recno, count, bytes);
  }

  // Bytes `bytes` were written at byte `offset` of record `recno`.
  void Wrote(uint32_t recno, uint32_t offset, std::string_view bytes);
  // Records were appended after the first `before` records.
  void Appended(uint32_t before, std::string_view records);
  // Forgets the unit of record `recno`, to be read from the file again.
  void Forget(uint32_t recno);

 private:
  struct Unit {
    std::unique_ptr<char[]> bytes;  // room for a whole unit; nullptr while unused
    uint32_t index = 0;             // unit number in the table
    uint32_t records = 0;           // records it holds (fewer in the last unit)
    int32_t prev = -1;              // the list of units held, most recent first
    int32_t next = -1;
  };

  Status Find(uint32_t recno, uint32_t count, const char** bytes);
  // Reads units [index, index + n) of a table of `count` records.
  Status Read(uint32_t index, uint32_t n, uint32_t count);
  // A slot for unit `index`, making room when the budget is spent.
  int32_t Take(uint32_t index);
  void Drop(int32_t slot);
  void Unlink(int32_t slot);
  void PushFront(int32_t slot);
  void Remember(int32_t slot);
  void ForgetLast() { last_records_ = 0; }

  File& file_;
  std::string name_;
  uint64_t first_offset_;
  uint32_t length_;
  uint32_t per_unit_;             // records in a unit
  size_t max_units_;              // units the budget holds
  std::vector<int32_t> slot_of_;  // unit -> slot, -1 when not held
  std::vector<Unit> slots_;
  std::vector<int32_t> unused_;
  int32_t head_ = -1;
  int32_t tail_ = -1;
  size_t held_ = 0;
  uint32_t last_read_ = UINT32_MAX;  // the last unit read from the file
  // The unit used last, for the quick path of Get: records [last_first_,
  // last_first_ + last_records_) (0-based) at last_bytes_.
  uint32_t last_first_ = 0;
  uint32_t last_records_ = 0;
  const char* last_bytes_ = nullptr;
  std::string block_;  // read-ahead buffer
};

}  // namespace tillora::db
