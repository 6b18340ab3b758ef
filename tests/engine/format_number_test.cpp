// The stored text of numbers: FormatNumber against the general fixed-notation
// conversion of the rounded value, over magnitudes on both sides of where its
// quick path ends.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "data/engine/value.h"

namespace tillora::db {
namespace {

// What a stored number reads as: the rounded value in fixed notation,
// right-aligned, or asterisks when it does not fit.
std::string Reference(double n, int width, int decimals) {
  double r = RoundHalfAway(n, decimals);
  if (r == 0) r = 0;
  char digits[400];
  auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, r, std::chars_format::fixed, decimals);
  const size_t length = static_cast<size_t>(end - digits);
  if (error != std::errc() || length > static_cast<size_t>(width)) {
    return std::string(width, '*');
  }
  return std::string(width - length, ' ') + std::string(digits, end);
}

TEST(FormatNumberTest, IsTheFixedNotationOfTheRoundedValue) {
  std::mt19937 rng(2026);
  std::uniform_real_distribution<double> magnitude(-7, 19);
  for (int i = 0; i < 100000; ++i) {
    double n = std::pow(10.0, magnitude(rng)) * (rng() % 2 ? 1 : -1);
    if (i % 3 == 0) n = std::round(n * 1000) / 1000;  // halves and the like
    if (i % 7 == 0) n = std::trunc(n);
    const int decimals = static_cast<int>(rng() % 9);
    EXPECT_EQ(FormatNumber(n, 24, decimals), Reference(n, 24, decimals))
        << n << " with " << decimals << " decimals";
  }
  struct Case {
    double n;
    int width, decimals;
    const char* text;
  };
  for (const Case& c : {Case{0, 4, 0, "   0"},
                        {-0.004, 5, 2, " 0.00"},
                        {-0.005, 5, 2, "-0.01"},
                        {2.675, 6, 2, "  2.68"},
                        {0.5, 3, 0, "  1"},
                        {-12.5, 4, 0, " -13"},
                        {0.07, 5, 3, "0.070"},
                        {999999.5, 6, 0, "******"},
                        {123456, 6, 0, "123456"},
                        {-123.456, 7, 1, " -123.5"},
                        {1.0 / 0.0, 3, 0, "***"}}) {
    EXPECT_EQ(FormatNumber(c.n, c.width, c.decimals), c.text) << c.n;
  }
  EXPECT_EQ(FormatNumber(5, 0, 0), "");
}

}  // namespace
}  // namespace tillora::db
