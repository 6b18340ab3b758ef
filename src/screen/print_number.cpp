#include "screen/print_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "data/engine/value.h"

namespace tillora::ui {
namespace {

constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
constexpr int kMostDecimals = 6;
// Below this a rounded number times 10^decimals is an exact whole number.
constexpr double kExactScaled = 1e15;

// The digits of k / 10^decimals ("-0.25" for -25 and 2) into `out`, which
// holds 32 characters; their number.
size_t ScaledDigits(int64_t k, int decimals, char* out) {
  bool negative = k < 0;
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(k) : static_cast<uint64_t>(k);
  // With zeros in front, so that a digit stands before the point.
  char digits[24];
  size_t places = static_cast<size_t>(decimals);
  size_t length =
      static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
  size_t zeros = length <= places ? places + 1 - length : 0;
  size_t whole = zeros + length - places;
  char* at = out;
  if (negative) *at++ = '-';
  for (size_t i = 0; i < zeros + length; ++i) {
    if (i == whole) *at++ = '.';
    *at++ = i < zeros ? '0' : digits[i - zeros];
  }
  return static_cast<size_t>(at - out);
}

// Appends `n` rounded to `decimals` places as xBase rounds (half away from
// zero, no "-0.00"), in fixed notation, right-aligned in `width` columns or
// wider.
void Format(std::string& out, double n, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  // A whole number needs no rounding to no decimals.
  double r = decimals == 0 && n == std::trunc(n) ? n : db::RoundHalfAway(n, decimals);
  if (r == 0) r = 0;
  char digits[400];
  size_t length;
  double scaled = decimals <= kMostDecimals ? r * kPow10[decimals] : kExactScaled;
  if (std::fabs(scaled) < kExactScaled) {
    length = ScaledDigits(std::llround(scaled), decimals, digits);
  } else {
    auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, r, std::chars_format::fixed, decimals);
    // Beyond any number a table holds: what STR() shows for a number too wide.
    if (error != std::errc()) {
      out.append(width > 0 ? width : 1, '*');
      return;
    }
    length = static_cast<size_t>(end - digits);
  }
  size_t blanks = width > static_cast<int>(length) ? width - length : 0;
  out.append(blanks, ' ');
  out.append(digits, length);
}

}  // namespace

std::string NumberText(double n, int width, int decimals) {
  std::string out;
  Format(out, n, width, decimals);
  return out;
}

void AppendNumber(std::string& line, double n, int width, int decimals) {
  Format(line, n, width, decimals);
}

std::string TrimmedNumber(double n, int decimals) {
  std::string out;
  Format(out, n, 0, decimals);
  return out;
}

}  // namespace tillora::ui
