/*
 * Keeps table records in memory in units of consecutive records, found through slot_of_ and
 * chained from most to least recently used. When Get's quick path misses, Find decides how many
 * records to read and Read fetches them into slots from SlotFor, which drops the tail unit once
 * the budget is spent. The held bits tell which records of a unit have valid bytes, so a unit may
 * be partly filled.
 */
#include "data/engine/record_cache.h"

#include <algorithm>
#include <cstring>

namespace tillora::db {

// A record longer than kUnitBytes still gets a unit of its own. With 100-byte records 8192 / 100 =
// 81 is cut to 64, the bits in held, and the default budget holds 6291456 / 6400 = 983 units.
// per_unit_ must stay declared before max_units_, which is computed from it.
RecordCache::RecordCache(File& file, std::string name, uint64_t first_offset, uint32_t length,
                         size_t budget)
    : file_(file),
      name_(std::move(name)),
      first_offset_(first_offset),
      length_(length),
      per_unit_(std::clamp<uint32_t>(static_cast<uint32_t>(kUnitBytes / length), 1, 64)),
      max_units_(std::max<size_t>(2, budget / (static_cast<size_t>(per_unit_) * length))) {}

// The slot must be in the list: a missing neighbour is taken to mean head or tail, so unlinking a
// loose slot would clear both ends.
void RecordCache::Unlink(int32_t s) {
  Unit& u = slots_[s];
  if (u.prev >= 0) {
    slots_[u.prev].next = u.next;
  } else {
    head_ = u.next;
  }
  if (u.next >= 0) {
    slots_[u.next].prev = u.prev;
  } else {
    tail_ = u.prev;
  }
  u.prev = u.next = -1;
}

void RecordCache::PushFront(int32_t s) {
  Unit& u = slots_[s];
  u.prev = -1;
  u.next = head_;
  if (head_ >= 0) slots_[head_].prev = s;
  head_ = s;
  if (tail_ < 0) tail_ = s;
}

void RecordCache::Remember(int32_t s) {
  if (s != head_) {
    Unlink(s);
    PushFront(s);
  }
  last_ = s;
  last_first_ = slots_[s].index * per_unit_;
}

void RecordCache::Drop(int32_t s) {
  // Get's quick path would otherwise reach through last_ to the bytes freed below.
  if (s == last_) last_ = -1;
  Unit& u = slots_[s];
  Unlink(s);
  slot_of_[u.index] = -1;
  u.bytes.reset();
  unused_.push_back(s);
  --held_;
}

int32_t RecordCache::SlotFor(uint32_t index) {
  if (index >= slot_of_.size()) slot_of_.resize(index + 1, -1);
  if (slot_of_[index] >= 0) return slot_of_[index];
  if (held_ >= max_units_) Drop(tail_);
  int32_t s;
  if (!unused_.empty()) {
    s = unused_.back();
    unused_.pop_back();
  } else {
    s = static_cast<int32_t>(slots_.size());
    slots_.emplace_back();
  }
  Unit& u = slots_[s];
  u.bytes.reset(new char[static_cast<size_t>(per_unit_) * length_]);
  u.index = index;
  // The new bytes are uninitialised; a record counts as present once Read or Appended sets its
  // bit.
  u.held = 0;
  PushFront(s);
  slot_of_[index] = s;
  ++held_;
  return s;
}

Status RecordCache::Read(uint32_t first, uint32_t n) {
  const size_t size = static_cast<size_t>(n) * length_;
  // One record is read straight into its unit; a read-ahead through a buffer.
  char* into;
  if (n == 1) {
    const int32_t s = SlotFor(first / per_unit_);
    into = slots_[s].bytes.get() + static_cast<size_t>(first % per_unit_) * length_;
    // The buffer of a pass goes once the pass is over.
    std::string().swap(block_);
  } else {
    block_.resize(size);
    into = block_.data();
  }
  size_t got = 0;
  TILLORA_RETURN_IF_ERROR(
      file_.ReadAt(first_offset_ + static_cast<uint64_t>(first) * length_, size, into, &got));
  // got / length_ counts whole records: first = 10, length 100 and 250 bytes read name record 13,
  // the first incomplete one counted from 1.
  if (got < size) {
    return Status::Corruption(name_ + ": cut short at record " +
                              std::to_string(first + got / length_ + 1));
  }
  // Splits the run at unit borders: with 64 records a unit, first = 60 and n = 100 are stored as
  // 4, 64 and 32 records.
  for (uint32_t r = first; r < first + n;) {
    const uint32_t at = r % per_unit_;
    const uint32_t k = std::min(per_unit_ - at, first + n - r);
    Unit& u = slots_[SlotFor(r / per_unit_)];
    if (n > 1) {
      std::memcpy(u.bytes.get() + static_cast<size_t>(at) * length_,
                  block_.data() + static_cast<size_t>(r - first) * length_,
                  static_cast<size_t>(k) * length_);
    }
    // Shifting a 64-bit value by 64 is undefined, so a full unit has its own case; at is 0 there.
    u.held |= (k == 64 ? ~uint64_t{0} : (uint64_t{1} << k) - 1) << at;
    r += k;
  }
  next_in_order_ = first + n;
  return Status::OK();
}

Status RecordCache::Find(uint32_t recno, uint32_t count, const char** bytes) {
  const uint32_t r = recno - 1;
  const uint32_t index = r / per_unit_;
  const uint32_t at = r % per_unit_;
  if (index >= slot_of_.size() || slot_of_[index] < 0 ||
      (slots_[slot_of_[index]].held >> at & 1) == 0) {
    uint32_t n = 1;
    if (r == next_in_order_) {
      // The record after the last one read: a pass in record order reads on
      // to the end of a large block, as far as half the budget allows.
      const size_t ahead = std::min(kReadAheadBytes, max_units_ / 2 * per_unit_ * length_);
      // The read ends on a unit border unless the table ends sooner. With 100-byte records, the
      // default budget and r = 1 it covers 63 + 162 * 64 = 10431 records.
      const uint32_t to_unit_end = per_unit_ - at;
      const uint32_t units =
          static_cast<uint32_t>(ahead / (static_cast<size_t>(per_unit_) * length_));
      n = std::min(to_unit_end + (units > 0 ? units - 1 : 0) * per_unit_, count - r);
    }
    TILLORA_RETURN_IF_ERROR(Read(r, n));
  }
  const int32_t s = slot_of_[index];
  Remember(s);
  *bytes = slots_[s].bytes.get() + static_cast<size_t>(at) * length_;
  return Status::OK();
}

void RecordCache::Wrote(uint32_t recno, uint32_t offset, std::string_view bytes) {
  const uint32_t index = (recno - 1) / per_unit_;
  const uint32_t at = (recno - 1) % per_unit_;
  if (index >= slot_of_.size() || slot_of_[index] < 0) return;
  Unit& u = slots_[slot_of_[index]];
  // These bytes may be just part of the record, so one that is not held is left for a later read
  // to fetch whole.
  if ((u.held >> at & 1) == 0) return;
  std::memcpy(u.bytes.get() + static_cast<size_t>(at) * length_ + offset, bytes.data(),
              bytes.size());
}

void RecordCache::Appended(uint32_t before, std::string_view records) {
  const uint32_t n = static_cast<uint32_t>(records.size() / length_);
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t r = before + k;
    const uint32_t index = r / per_unit_;
    if (index >= slot_of_.size() || slot_of_[index] < 0) continue;
    Unit& u = slots_[slot_of_[index]];
    const uint32_t at = r % per_unit_;
    std::memcpy(u.bytes.get() + static_cast<size_t>(at) * length_,
                records.data() + static_cast<size_t>(k) * length_, length_);
    u.held |= uint64_t{1} << at;
  }
}

void RecordCache::Forget(uint32_t recno) {
  const uint32_t index = (recno - 1) / per_unit_;
  if (index < slot_of_.size() && slot_of_[index] >= 0) {
    // Get tests this same bit, so its quick path misses too, even in the unit used last.
    slots_[slot_of_[index]].held &= ~(uint64_t{1} << ((recno - 1) % per_unit_));
  }
}

}  // namespace tillora::db
