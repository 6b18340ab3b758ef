/*
 * Makes a record's key in one of two ways, settled once in the constructor: a plain copy of field
 * bytes when field_offset_ is set, otherwise evaluating the expression and passing the value to
 * MakeIndexKey. Both forms of Make follow the same choice.
 */
#include "data/engine/key_maker.h"

#include <cstring>

namespace tillora::db {

KeyMaker::KeyMaker(Expression key, const NtxInfo& info, const RecordFormat& format)
    : key_(std::move(key)),
      size_(info.key_size),
      decimals_(info.key_decimals),
      reads_(static_cast<size_t>(format.field_count()) + 1, false) {
  // Field positions count from 1, so reads_ has one slot more than there are fields and slot 0
  // stays false.
  for (int pos : key_.Fields()) {
    if (pos >= 1 && pos <= format.field_count()) reads_[pos] = true;
  }
  // The widths must match exactly, because the copy neither pads nor cuts.
  const int bare = key_.BareField();
  if (bare >= 1 && bare <= format.field_count() &&
      format.field(bare).type == FieldType::kCharacter && format.field(bare).width == size_) {
    field_offset_ = format.offset(bare);
  }
}

void KeyMaker::Make(const RecordFormat& format, std::string_view record, char* out) const {
  if (field_offset_ >= 0) {
    std::memcpy(out, record.data() + field_offset_, static_cast<size_t>(size_));
    return;
  }
  const std::string key = Make(format, record);
  std::memcpy(out, key.data(), key.size());
}

std::string KeyMaker::Make(const RecordFormat& format, std::string_view record) const {
  if (field_offset_ >= 0) return std::string(record.substr(field_offset_, size_));
  // Key expressions cannot read memo fields, so no memo file is needed.
  RecordBytes rec(format, nullptr);
  rec.Reset(record);
  return MakeIndexKey(key_.Evaluate(rec), size_, decimals_);
}

}  // namespace tillora::db
