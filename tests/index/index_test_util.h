// Helpers shared by the index tests: a record made of values, full scans of an
// index, and reading the fixture table's records.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/engine/expression.h"
#include "data/engine/ntx_index.h"
#include "data/engine/value.h"

namespace tillora::testing {

// One record held as values, in layout order.
class ValueRecord final : public db::RecordView {
 public:
  ValueRecord(const db::Layout& layout, std::vector<db::Value> values)
      : layout_(layout), values_(std::move(values)) {}
  const db::Layout& layout() const override { return layout_; }
  db::Value FieldValue(int pos) const override {
    return pos >= 1 && pos <= static_cast<int>(values_.size()) ? values_[pos - 1] : db::Value();
  }

 private:
  const db::Layout& layout_;
  std::vector<db::Value> values_;
};

// Little-endian integers in file bytes.
inline uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               static_cast<unsigned char>(b[at + 1]) << 8);
}
inline uint32_t U32(const std::string& b, size_t at) {
  return U16(b, at) | static_cast<uint32_t>(U16(b, at + 2)) << 16;
}
inline void PutU32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

using Entries = std::vector<std::pair<std::string, uint32_t>>;

// Every entry from First to the end, or from Last back to the start (then
// reversed, so both read in index order).
inline Entries ScanForward(db::NtxIndex& index) {
  Entries out;
  for ((void)index.First(); index.valid(); (void)index.Next()) {
    out.emplace_back(std::string(index.key()), index.recno());
  }
  return out;
}

inline Entries ScanBackward(db::NtxIndex& index) {
  Entries out;
  for ((void)index.Last(); index.valid(); (void)index.Prev()) {
    out.emplace_back(std::string(index.key()), index.recno());
  }
  return Entries(out.rbegin(), out.rend());
}

// The character field values of a dBASE table's records, in record order (the
// table's first field only; enough for the fixture table).
std::vector<std::string> ReadFirstFieldOfDbf(const std::string& path);

}  // namespace tillora::testing
