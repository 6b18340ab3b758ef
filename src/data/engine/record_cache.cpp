#include "data/engine/record_cache.h"

#include <algorithm>
#include <cstring>

namespace tillora::db {

RecordCache::RecordCache(File& file, std::string name, uint64_t first_offset, uint32_t length,
                         size_t budget)
    : file_(file),
      name_(std::move(name)),
      first_offset_(first_offset),
      length_(length),
      per_unit_(std::max<uint32_t>(1, static_cast<uint32_t>(kUnitBytes / length))),
      max_units_(std::max<size_t>(2, budget / (static_cast<size_t>(per_unit_) * length))) {}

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
  const Unit& u = slots_[s];
  last_first_ = u.index * per_unit_;
  last_records_ = u.records;
  last_bytes_ = u.bytes.get();
}

void RecordCache::Drop(int32_t s) {
  Unit& u = slots_[s];
  if (u.bytes.get() == last_bytes_) ForgetLast();
  Unlink(s);
  slot_of_[u.index] = -1;
  u.bytes.reset();
  unused_.push_back(s);
  --held_;
}

int32_t RecordCache::Take(uint32_t index) {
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
  u.records = 0;
  PushFront(s);
  slot_of_[index] = s;
  ++held_;
  return s;
}

Status RecordCache::Read(uint32_t index, uint32_t n, uint32_t count) {
  const uint32_t first = index * per_unit_;
  const uint32_t records = std::min<uint32_t>(n * per_unit_, count - first);
  const size_t size = static_cast<size_t>(records) * length_;
  // One unit is read straight into its slot; a read-ahead through a buffer.
  int32_t single = -1;
  char* into;
  if (n == 1) {
    single = slot_of_[index] >= 0 ? slot_of_[index] : Take(index);
    if (slots_[single].bytes.get() == last_bytes_) ForgetLast();
    slots_[single].records = 0;  // until the read succeeds
    into = slots_[single].bytes.get();
  } else {
    block_.resize(size);
    into = block_.data();
  }
  size_t got = 0;
  TILLORA_RETURN_IF_ERROR(
      file_.ReadAt(first_offset_ + static_cast<uint64_t>(first) * length_, size, into, &got));
  if (got < size) {
    return Status::Corruption(name_ + ": cut short at record " +
                              std::to_string(first + got / length_ + 1));
  }
  if (single >= 0) {
    slots_[single].records = records;
    return Status::OK();
  }
  for (uint32_t k = 0; k < n && k * per_unit_ < records; ++k) {
    const uint32_t in_unit = std::min(per_unit_, records - k * per_unit_);
    int32_t s = slot_of_[index + k];
    if (s < 0) s = Take(index + k);
    Unit& u = slots_[s];
    std::memcpy(u.bytes.get(), block_.data() + static_cast<size_t>(k) * per_unit_ * length_,
                static_cast<size_t>(in_unit) * length_);
    u.records = in_unit;
  }
  return Status::OK();
}

Status RecordCache::Find(uint32_t recno, uint32_t count, const char** bytes) {
  const uint32_t index = (recno - 1) / per_unit_;
  if (index >= slot_of_.size()) slot_of_.resize(index + 1, -1);
  int32_t s = slot_of_[index];
  if (s < 0 || slots_[s].records <= (recno - 1) % per_unit_) {
    uint32_t n = 1;
    if (last_read_ != UINT32_MAX && index == last_read_ + 1) {
      // The unit after the last one read: a pass in record order.
      const size_t ahead = std::min(kReadAheadBytes, max_units_ / 2 * per_unit_ * length_);
      n = std::max<uint32_t>(1, static_cast<uint32_t>(ahead / (per_unit_ * length_)));
      const uint32_t units = (count + per_unit_ - 1) / per_unit_;
      if (units > slot_of_.size()) slot_of_.resize(units, -1);
      n = std::min(n, units - index);
    }
    TILLORA_RETURN_IF_ERROR(Read(index, n, count));
    last_read_ = index + n - 1;
    s = slot_of_[index];
  }
  Remember(s);
  *bytes = slots_[s].bytes.get() + static_cast<size_t>((recno - 1) % per_unit_) * length_;
  return Status::OK();
}

void RecordCache::Wrote(uint32_t recno, uint32_t offset, std::string_view bytes) {
  const uint32_t index = (recno - 1) / per_unit_;
  if (index >= slot_of_.size() || slot_of_[index] < 0) return;
  Unit& u = slots_[slot_of_[index]];
  const uint32_t at = (recno - 1) % per_unit_;
  if (at >= u.records) return;
  std::memcpy(u.bytes.get() + static_cast<size_t>(at) * length_ + offset, bytes.data(),
              bytes.size());
}

void RecordCache::Appended(uint32_t before, std::string_view records) {
  const uint32_t index = before / per_unit_;
  if (index >= slot_of_.size() || slot_of_[index] < 0) return;
  Unit& u = slots_[slot_of_[index]];
  if (u.records != before % per_unit_) return;
  const uint32_t n =
      std::min<uint32_t>(per_unit_ - u.records, static_cast<uint32_t>(records.size() / length_));
  std::memcpy(u.bytes.get() + static_cast<size_t>(u.records) * length_, records.data(),
              static_cast<size_t>(n) * length_);
  u.records += n;
  if (u.bytes.get() == last_bytes_) last_records_ = u.records;
}

void RecordCache::Forget(uint32_t recno) {
  const uint32_t index = (recno - 1) / per_unit_;
  if (index < slot_of_.size() && slot_of_[index] >= 0) Drop(slot_of_[index]);
}

}  // namespace tillora::db
