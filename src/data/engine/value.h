// Field definitions and the typed value that fields, expressions, entry fields
// and memory variables hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/date.h"

namespace tillora::db {

enum class FieldType : char {
  kCharacter = 'C',
  kNumeric = 'N',
  kDate = 'D',
  kLogical = 'L',
  kMemo = 'M',
};

// One column of a table layout. Names are upper case, at most 10 characters.
// Dates are 8 wide, logicals 1, memos 10 (the block pointer).
struct FieldDef {
  std::string name;
  FieldType type = FieldType::kCharacter;
  int width = 0;
  int decimals = 0;

  bool operator==(const FieldDef&) const = default;
};

using Layout = std::vector<FieldDef>;

// A value of one of the xBase types. Numbers carry the width and decimals
// they are shown with (a field's, or the picture's), so that every display
// and every key can reproduce them.
class Value {
 public:
  enum class Type { kNil, kCharacter, kNumeric, kDate, kLogical, kMemo };

  Value() = default;
  static Value Char(std::string text);
  static Value Number(double n, int width = 10, int decimals = 0);
  static Value FromDate(Date d);
  static Value Logical(bool b);
  static Value Memo(std::string text);
  // The empty value of a field: blanks, 0, the blank date, false, "".
  static Value BlankOf(const FieldDef& field);

  Type type() const { return type_; }
  bool is_nil() const { return type_ == Type::kNil; }
  bool is_char() const { return type_ == Type::kCharacter; }
  bool is_number() const { return type_ == Type::kNumeric; }
  bool is_date() const { return type_ == Type::kDate; }
  bool is_logical() const { return type_ == Type::kLogical; }
  bool is_memo() const { return type_ == Type::kMemo; }
  // Character and memo values both are text.
  bool is_text() const { return is_char() || is_memo(); }

  // Accessors return the empty value of their type when the type differs.
  const std::string& text() const { return text_; }
  double number() const { return number_; }
  int width() const { return width_; }
  int decimals() const { return decimals_; }
  Date date() const { return date_; }
  bool logical() const { return logical_; }

  bool operator==(const Value&) const = default;

 private:
  Type type_ = Type::kNil;
  std::string text_;
  double number_ = 0;
  int width_ = 0;
  int decimals_ = 0;
  Date date_;
  bool logical_ = false;
};

// Rounds half away from zero to `decimals` places (xBase numeric storage).
double RoundHalfAway(double n, int decimals);

// xBase STR(n, width, decimals): right-aligned, rounded half away from zero;
// a number that does not fit (infinity and not-a-number included) is all
// asterisks.
std::string FormatNumber(double n, int width, int decimals);

}  // namespace tillora::db
