/*
 * Sorts a table's records on a key expression and walks them in that order. Build makes one pass
 * in record order, in which it evaluates the key, copies the bytes of the held fields and calls
 * the caller's hook; only then does it sort the record numbers. Each moves the work area through
 * those numbers and points visited_ at the current record's copied bytes. HeldBytes and Held cut
 * their field out of those bytes, so they work only from inside a visit.
 */
#include "reports/work_order.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/engine/expression.h"
#include "data/engine/record_format.h"

namespace tillora::reports {
namespace {

// SortTextKeys with the key's first 8 * kWords bytes beside each record, as
// big-endian numbers that compare as the bytes do, so that most comparisons
// read no more.
template <size_t kWords>
std::vector<uint32_t> SortTexts(const std::string& texts, size_t width, uint32_t count) {
  constexpr size_t kHead = 8 * kWords;
  struct Entry {
    uint64_t head[kWords];
    uint32_t recno;
  };
  std::vector<Entry> entries(count);
  for (uint32_t r = 1; r <= count; ++r) {
    const unsigned char* key =
        reinterpret_cast<const unsigned char*>(texts.data()) + (r - 1) * width;
    Entry& e = entries[r - 1];
    for (size_t w = 0; w < kWords; ++w) {
      uint64_t h = 0;
      // The first byte ends up highest, so comparing numbers gives the order of the bytes: "AB" at
      // width 2 becomes 0x4142000000000000. Places past the width are 0 in each key alike and
      // never decide.
      for (size_t i = 8 * w; i < 8 * w + 8; ++i) h = h << 8 | (i < width ? key[i] : 0);
      e.head[w] = h;
    }
    e.recno = r;
  }
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    for (size_t w = 0; w < kWords; ++w) {
      if (a.head[w] != b.head[w]) return a.head[w] < b.head[w];
    }
    // Reached only when the heads are equal; a key of 40 bytes in four words has its last 8
    // compared here.
    if (width > kHead) {
      const int c = std::memcmp(texts.data() + (a.recno - 1) * width + kHead,
                                texts.data() + (b.recno - 1) * width + kHead, width - kHead);
      if (c != 0) return c < 0;
    }
    // std::sort does not keep equal elements in place, so the record number has to break the tie.
    return a.recno < b.recno;
  });
  std::vector<uint32_t> records;
  records.reserve(count);
  for (const Entry& e : entries) records.push_back(e.recno);
  return records;
}

}  // namespace

// Takes the fewest words that cover the key, to keep the entries small; past 32 bytes the
// comparison reads the rest from `keys`.
std::vector<uint32_t> SortTextKeys(const std::string& keys, size_t width, uint32_t count) {
  if (width <= 8) return SortTexts<1>(keys, width, count);
  if (width <= 16) return SortTexts<2>(keys, width, count);
  if (width <= 24) return SortTexts<3>(keys, width, count);
  return SortTexts<4>(keys, width, count);
}

Result<WorkOrder> WorkOrder::Build(db::WorkArea& area, std::string_view key,
                                   const std::function<void()>& each,
                                   const std::vector<std::string>& held) {
  auto expression = db::Expression::Compile(key, area.layout());
  if (!expression.ok()) return expression.status();
  WorkOrder order;
  const db::RecordFormat format(area.layout());
  // Field positions count from 1, hence the extra element.
  order.slot_of_.assign(static_cast<size_t>(area.FieldCount()) + 1, 0);
  for (const std::string& name : held) {
    const int pos = area.FieldPos(name);
    // A name given twice is held once.
    if (pos == 0 || order.slot_of_[pos] != 0) continue;
    const db::FieldDef& field = area.layout()[pos - 1];
    if (field.type == db::FieldType::kMemo) continue;
    // Offsets are running sums: fields of 13 and 6 bytes lie at 0 and 13, and held_length_ becomes
    // 19.
    order.held_fields_.push_back(
        {field, order.held_length_, static_cast<size_t>(format.offset(pos))});
    order.held_length_ += static_cast<size_t>(field.width);
    order.slot_of_[pos] = order.held_fields_.size();
  }

  bool numeric = expression->type() == db::Value::Type::kNumeric;
  uint32_t count = area.RecCount();
  // The cast makes the product 64 bits wide on a 64-bit platform. At 226 bytes per record the
  // budget is passed from 1,187,768 records on.
  if (static_cast<size_t>(count) * order.held_length_ > kHeldBudget) {
    // Past the budget the fields are read from the table as each record is
    // visited.
    order.held_fields_.clear();
    order.held_length_ = 0;
    // The size stays and the slots become 0, so Holds answers false for each field.
    order.slot_of_.assign(order.slot_of_.size(), 0);
  }
  // Text keys are kept as an index keeps them, cut or padded to the key's
  // width, side by side; they compare as their bytes do (unsigned characters).
  size_t width = static_cast<size_t>(std::max(expression->width(), 1));
  std::string texts;
  std::vector<double> numbers;
  if (numeric) {
    numbers.reserve(count);
  } else {
    texts.assign(count * width, ' ');
  }
  order.held_.resize(count * order.held_length_);
  for (uint32_t r = 1; r <= count; ++r) {
    TILLORA_RETURN_IF_ERROR(area.GoTo(r));
    db::Value v = expression->Evaluate(area.CurrentRecord());
    if (numeric) {
      numbers.push_back(v.number());
    } else {
      // Replaces as many bytes as it inserts, so later keys do not shift. At width 5, "AB" leaves
      // three blanks standing and "ABCDEFG" gives "ABCDE".
      texts.replace((r - 1) * width, std::min(width, v.text().size()), v.text(), 0, width);
    }
    if (!order.held_fields_.empty()) {
      const char* record = area.RecordAsStored().data();
      char* to = order.held_.data() + (r - 1) * order.held_length_;
      for (const HeldField& held : order.held_fields_) {
        std::memcpy(to + held.offset, record + held.record_offset,
                    static_cast<size_t>(held.field.width));
      }
    }
    // The area still stands on record r here, so the hook can read its fields.
    if (each) each();
  }

  // Equal keys stay in record order.
  if (numeric) {
    struct Entry {
      double key;
      uint32_t recno;
    };
    std::vector<Entry> entries(count);
    for (uint32_t r = 1; r <= count; ++r) entries[r - 1] = {numbers[r - 1], r};
    // The swap gives up the buffer before the sort, which clear() would not promise.
    std::vector<double>().swap(numbers);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.key < b.key) return true;
      if (a.key > b.key) return false;
      return a.recno < b.recno;
    });
    order.records_.reserve(count);
    for (const Entry& e : entries) order.records_.push_back(e.recno);
  } else {
    order.records_ = SortTextKeys(texts, width, count);
  }
  return order;
}

Status WorkOrder::Each(db::WorkArea& area, const std::function<bool()>& visit) const {
  // The destructor resets visited_ on each way out, a failed GoTo included. As visited_ is shared,
  // only one walk of an order can run at a time.
  struct Visiting {
    ~Visiting() { order.visited_ = nullptr; }
    const WorkOrder& order;
  } visiting{*this};
  // The bytes held of a record some visits ahead are fetched into the cache
  // beforehand: in key order they are scattered over the whole table's.
  constexpr size_t kAhead = 8;
  constexpr size_t kCacheLine = 64;
  for (size_t i = 0; i < records_.size(); ++i) {
    // The bound keeps the look-ahead inside records_; the last 8 visits prefetch nothing.
    if (held_length_ > 0 && i + kAhead < records_.size()) {
      const char* ahead =
          held_.data() + static_cast<size_t>(records_[i + kAhead] - 1) * held_length_;
      for (size_t at = 0; at < held_length_; at += kCacheLine) __builtin_prefetch(ahead + at);
    }
    const uint32_t r = records_[i];
    TILLORA_RETURN_IF_ERROR(area.GoTo(r));
    visited_ = held_.data() + static_cast<size_t>(r - 1) * held_length_;
    // Stopping early also returns OK, so a caller that must know has to note it in `visit`.
    if (!visit()) return Status::OK();
  }
  return Status::OK();
}

// The view points into held_ and is good only while the order keeps that buffer. Without
// Holds(pos) the slot may be 0, and the index would wrap around.
std::string_view WorkOrder::HeldBytes(int pos) const {
  const HeldField& held = held_fields_[slot_of_[pos] - 1];
  return std::string_view(visited_ + held.offset, static_cast<size_t>(held.field.width));
}

db::Value WorkOrder::Held(int pos) const {
  return db::DecodeField(held_fields_[slot_of_[pos] - 1].field, HeldBytes(pos), nullptr);
}

}  // namespace tillora::reports
