// The fixed-length records of a dBASE III PLUS table and the bytes of each
// field type.
//
// Record layout: one deletion flag byte (' ' live, '*' marked for deletion),
// then every field at its full width, no separators.
//
// Field bytes, as written here and as read (readers are tolerant where other
// writers differ, and never fail on what a record holds):
//   C  the text as given (code page 437 bytes), blank-padded or cut.
//   N  right-aligned decimal text with the field's decimals, rounded half away
//      from zero; all asterisks when the number does not fit. Read as far as it
//      parses: leading blanks, a sign, digits, a point and digits; anything
//      else ends the number, and text with no digits (blanks, asterisks,
//      garbage) reads as 0.
//   D  "YYYYMMDD", eight blanks for the blank date. Anything that is not a
//      valid date ("00000000", garbage) reads as the blank date.
//   L  'T' or 'F'. 'T', 't', 'Y', 'y' read as true; everything else ('F', 'N',
//      '?', blank) as false.
//   M  the first block of the text in the .DBT file, as a block number right-
//      aligned in 10 characters; blanks when there is no text. Anything that is
//      not a positive number reads as no text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/engine/expression.h"
#include "data/engine/value.h"
#include "platform/status.h"

namespace tillora::db {

class MemoFile;

inline constexpr char kLiveFlag = ' ';
inline constexpr char kDeletedFlag = '*';
// Field names are significant to this many characters.
inline constexpr size_t kMaxFieldName = 10;

// The layout of a table with the byte offset of each field in its records and
// a name index, so that looking a field up by name costs one hash probe.
class RecordFormat {
 public:
  explicit RecordFormat(Layout layout);

  const Layout& layout() const { return layout_; }
  int field_count() const { return static_cast<int>(layout_.size()); }
  int record_length() const { return record_length_; }
  bool has_memo() const { return has_memo_; }
  // REQUIRES: 1 <= pos <= field_count().
  const FieldDef& field(int pos) const { return layout_[pos - 1]; }
  int offset(int pos) const { return offsets_[pos - 1]; }
  // 1-based position, ignoring case and anything past the 10th character;
  // 0 when there is no such field.
  int Find(std::string_view name) const;
  // A live record of blanks.
  const std::string& blank_record() const { return blank_record_; }

 private:
  Layout layout_;
  std::vector<int> offsets_;
  std::unordered_map<std::string, int> positions_;
  int record_length_ = 1;
  bool has_memo_ = false;
  std::string blank_record_;
};

// Checks a layout for table creation: 1 to 1024 fields, names of 1 to 10
// letters, digits or underscores beginning with a letter, no duplicates, and
// widths C 1-254, N 1-19 with decimals 0-15 and less than the width, D 8, L 1,
// M 10. InvalidArgument names the offending field.
Status ValidateLayout(const Layout& layout);

// Upper-cases ASCII letters.
std::string UpperAscii(std::string_view text);

double DecodeNumber(std::string_view bytes);
Date DecodeDate(std::string_view bytes);
bool DecodeLogical(char byte);
// 0 when there is no memo text.
uint32_t DecodeMemoBlock(std::string_view bytes);
// 10 characters: the block right-aligned, blanks for 0.
std::string EncodeMemoBlock(uint32_t block);

// The value of a field from its bytes. Memo text is read from `memo` (a
// pointer that leads nowhere, or no memo file, reads as empty text).
Value DecodeField(const FieldDef& field, std::string_view bytes, MemoFile* memo);

// Writes `v` as `field`'s bytes into out[0 .. field.width). Memo fields take
// their block pointer from EncodeMemoBlock instead. InvalidArgument when the
// value's type does not fit the field.
Status EncodeField(const FieldDef& field, const Value& v, char* out);

// A record given by its bytes, for evaluating expressions over it.
class RecordBytes final : public RecordView {
 public:
  RecordBytes(const RecordFormat& format, MemoFile* memo) : format_(format), memo_(memo) {}
  // REQUIRES: bytes.size() == format.record_length(), alive while in use.
  void Reset(std::string_view bytes) { bytes_ = bytes; }

  const Layout& layout() const override { return format_.layout(); }
  Value FieldValue(int pos) const override;

 private:
  const RecordFormat& format_;
  MemoFile* memo_;
  std::string_view bytes_;
};

}  // namespace tillora::db
