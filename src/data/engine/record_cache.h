// The records of one table file held in memory within a fixed budget, so that
// an open table costs the same memory whatever its size.
//
// Memory is taken in units of up to kUnitBytes (at most 64 records), kept
// until the budget needs their room; the least recently used unit goes
// first. A jump to a record reads that record alone; reading the record right
// after the last one read starts a read-ahead of up to kReadAheadBytes in one
// call, so that a pass in record order reads the table in large blocks.
//
// The cache holds only what the file holds: writes go to the file first and
// are then copied into the cache (Wrote), or, when they failed, the record is
// forgotten (Forget), so that it is read from the file again.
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
  // With the index pages of its work area (PagePool::kDefaultBytes) an open
  // table costs some 20 MiB at most.
  static constexpr size_t kDefaultBytes = size_t{6} << 20;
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
    const uint32_t at = recno - 1 - last_first_;
    if (last_ >= 0 && at < per_unit_ && (slots_[last_].held >> at & 1) != 0) {
      *bytes = slots_[last_].bytes.get() + static_cast<size_t>(at) * length_;
      return Status::OK();
    }
    return Find(recno, count, bytes);
  }

  // Bytes `bytes` were written at byte `offset` of record `recno`.
  void Wrote(uint32_t recno, uint32_t offset, std::string_view bytes);
  // Records were appended after the first `before` records.
  void Appended(uint32_t before, std::string_view records);
  // Forgets record `recno`, to be read from the file again.
  void Forget(uint32_t recno);

 private:
  struct Unit {
    std::unique_ptr<char[]> bytes;  // room for a whole unit; nullptr while unused
    uint32_t index = 0;             // unit number in the table
    uint64_t held = 0;              // bit i: record i of the unit is held
    int32_t prev = -1;              // the list of units held, most recent first
    int32_t next = -1;
  };

  Status Find(uint32_t recno, uint32_t count, const char** bytes);
  // Reads records first ... first + n - 1 (0-based) into their units.
  Status Read(uint32_t first, uint32_t n);
  // The slot of unit `index`, taken (making room when the budget is spent)
  // when the unit is not held.
  int32_t SlotFor(uint32_t index);
  void Drop(int32_t slot);
  void Unlink(int32_t slot);
  void PushFront(int32_t slot);
  // Makes `slot` the most recently used, and the unit of Get's quick path.
  void Remember(int32_t slot);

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
  // The record after the last one read from the file (0-based): reading it
  // next is a pass in record order.
  uint32_t next_in_order_ = UINT32_MAX;
  // The unit used last, for the quick path of Get: its slot (-1: none) and
  // its first record (0-based).
  int32_t last_ = -1;
  uint32_t last_first_ = 0;
  std::string block_;  // read-ahead buffer
};

}  // namespace tillora::db
