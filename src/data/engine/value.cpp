#include "data/engine/value.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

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

namespace {

constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
constexpr int kMostScaledDecimals = 6;
// Below this a rounded number times 10^decimals is an exact whole number,
// whose digits are the ones the fixed notation of the number shows.
constexpr double kExactScaled = 1e15;

// The digits of k / 10^decimals ("-0.25" for -25 and 2) into `out`, which
// holds 32 characters; their number.
size_t ScaledDigits(int64_t k, int decimals, char* out) {
  const bool negative = k < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(k) : static_cast<uint64_t>(k);
  char digits[24];
  const size_t places = static_cast<size_t>(decimals);
  const size_t length =
      static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
  // With zeros in front, so that a digit stands before the point.
  const size_t zeros = length <= places ? places + 1 - length : 0;
  const size_t whole = zeros + length - places;
  char* at = out;
  if (negative) *at++ = '-';
  for (size_t i = 0; i < zeros + length; ++i) {
    if (i == whole) *at++ = '.';
    *at++ = i < zeros ? '0' : digits[i - zeros];
  }
  return static_cast<size_t>(at - out);
}

}  // namespace

std::string FormatNumber(double n, int width, int decimals) {
  if (width <= 0) return "";
  // Infinity fits no width; neither does what is not a number.
  if (!std::isfinite(n)) return std::string(width, '*');
  if (decimals < 0) decimals = 0;
  double r = RoundHalfAway(n, decimals);
  if (r == 0) r = 0;  // no "-0.00"
  char digits[400];
  size_t length;
  const double scaled = decimals <= kMostScaledDecimals ? r * kPow10[decimals] : kExactScaled;
  if (std::fabs(scaled) < kExactScaled) {
    // The common case, without the general conversion.
    length = ScaledDigits(std::llround(scaled), decimals, digits);
  } else {
    auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, r, std::chars_format::fixed, decimals);
    if (error != std::errc()) return std::string(width, '*');
    length = static_cast<size_t>(end - digits);
  }
  if (length > static_cast<size_t>(width)) return std::string(width, '*');
  std::string text(static_cast<size_t>(width) - length, ' ');
  text.append(digits, length);
  return text;
}

}  // namespace tillora::db
