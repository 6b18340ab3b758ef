#include "data/engine/value.h"

#include <charconv>
#include <cmath>

namespace tillora::db {

Value Value::Char(std::string text) {
  Value v;
  v.type_ = Type::kCharacter;
  v.width_ = static_cast<int>(text.size());
  v.text_ = std::move(text);
  return v;
}

Value Value::Number(double n, int width, int decimals) {
  Value v;
  v.type_ = Type::kNumeric;
  v.number_ = n;
  v.width_ = width;
  v.decimals_ = decimals;
  return v;
}

Value Value::FromDate(Date d) {
  Value v;
  v.type_ = Type::kDate;
  v.date_ = d;
  v.width_ = 8;
  return v;
}

Value Value::Logical(bool b) {
  Value v;
  v.type_ = Type::kLogical;
  v.logical_ = b;
  v.width_ = 1;
  return v;
}

Value Value::Memo(std::string text) {
  Value v;
  v.type_ = Type::kMemo;
  v.text_ = std::move(text);
  v.width_ = 10;
  return v;
}

Value Value::BlankOf(const FieldDef& field) {
  switch (field.type) {
    case FieldType::kCharacter:
      return Char(std::string(field.width, ' '));
    case FieldType::kNumeric:
      return Number(0, field.width, field.decimals);
    case FieldType::kDate:
      return FromDate(Date());
    case FieldType::kLogical:
      return Logical(false);
    case FieldType::kMemo:
      return Memo("");
  }
  return Value();
}

double RoundHalfAway(double n, int decimals) {
  static constexpr double kScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  const double scale = decimals >= 0 && decimals < 9 ? kScales[decimals] : std::pow(10.0, decimals);
  // The small nudge keeps values such as 2.675 (stored as 2.67499999...) from
  // rounding the wrong way: xBase rounds the decimal text the user sees.
  double scaled = n * scale;
  double nudge = std::fabs(scaled) * 1e-12 + 1e-9;
  double r = n >= 0 ? std::floor(scaled + 0.5 + nudge) : std::ceil(scaled - 0.5 - nudge);
  return r / scale;
}

std::string FormatNumber(double n, int width, int decimals) {
  if (width <= 0) return "";
  // Infinity fits no width; neither does what is not a number.
  if (!std::isfinite(n)) return std::string(width, '*');
  if (decimals < 0) decimals = 0;
  double r = RoundHalfAway(n, decimals);
  if (r == 0) r = 0;  // no "-0.00"
  char digits[400];
  auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, r, std::chars_format::fixed, decimals);
  int length = static_cast<int>(end - digits);
  if (error != std::errc() || length > width) return std::string(width, '*');
  return std::string(width - length, ' ') + std::string(digits, end);
}

}  // namespace tillora::db
