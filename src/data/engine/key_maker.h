// The key bytes of one index for the records of a table: its key expression
// evaluated over the record's bytes and made into a key (MakeIndexKey). A key
// that is one character field as wide as the key is that field's bytes,
// copied without evaluating anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/engine/expression.h"
#include "data/engine/ntx_index.h"
#include "data/engine/record_format.h"

namespace tillora::db {

class KeyMaker {
 public:
  // REQUIRES: `key` was compiled against `format`'s layout; `info` gives the
  // key size and decimals.
  KeyMaker(Expression key, const NtxInfo& info, const RecordFormat& format);

  const Expression& expression() const { return key_; }
  int size() const { return size_; }
  // The key of `record` (a record of a table with `format`'s layout) into
  // out[0 .. size()). Reads nothing but the record, so several threads may
  // make keys at once.
  void Make(const RecordFormat& format, std::string_view record, char* out) const;
  std::string Make(const RecordFormat& format, std::string_view record) const;
  // Whether the key depends on the field at `pos`.
  bool Reads(int pos) const {
    return pos >= 0 && static_cast<size_t>(pos) < reads_.size() && reads_[pos];
  }

 private:
  Expression key_;
  int size_;
  int decimals_;
  int field_offset_ = -1;  // the copied field's offset in the record, when the key is one
  std::vector<bool> reads_;
};

}  // namespace tillora::db
