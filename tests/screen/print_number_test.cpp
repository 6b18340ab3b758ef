// Numbers as printouts show them: xBase STR() in a column that widens.
#include "screen/print_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "data/engine/value.h"

namespace tillora::ui {
namespace {

TEST(PrintNumberTest, RightAlignedRoundedHalfAwayFromZero) {
  struct Case {
    double n;
    int width, decimals;
    const char* text;
  } cases[] = {
      {12.5, 7, 2, "  12.50"},
      {12, 6, 0, "    12"},
      {0, 6, 0, "     0"},
      {0, 5, 2, " 0.00"},
      {-0.001, 6, 2, "  0.00"},  // no "-0.00"
      {-5, 6, 0, "    -5"},
      {-0.25, 5, 2, "-0.25"},
      {0.05, 5, 2, " 0.05"},
      {2.675, 7, 2, "   2.68"},  // the decimal text rounds up, as xBase does
      {2.5, 3, 0, "  3"},
      {-2.5, 3, 0, " -3"},
      {1.005, 6, 2, "  1.01"},
      {60.2386, 5, 1, " 60.2"},
      {0.4997, 5, 2, " 0.50"},
      {6.125, 7, 2, "   6.13"},
      {123456.789, 10, 3, "123456.789"},
      {0.5, 4, 1, " 0.5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText(c.n, c.width, c.decimals), c.text)
        << c.n << " in " << c.width << "." << c.decimals;
  }
}

// Wherever the number fits, the text is STR()'s to the byte.
TEST(PrintNumberTest, WhatFitsIsWhatStrWrites) {
  std::mt19937 rng(437);
  std::uniform_real_distribution<double> magnitude(-6, 9);
  for (int i = 0; i < 20000; ++i) {
    double n = std::pow(10.0, magnitude(rng)) * (rng() % 2 ? 1 : -1);
    if (i % 5 == 0) n = std::round(n * 100) / 100;  // as money fields hold them
    int decimals = static_cast<int>(rng() % 4);
    std::string str = db::FormatNumber(n, 14, decimals);
    if (str.front() == '*') continue;
    EXPECT_EQ(NumberText(n, 14, decimals), str) << n << " with " << decimals << " decimals";
  }
}

// Where STR() would print asterisks the column widens: no digit is lost.
TEST(PrintNumberTest, ANumberTooWideForItsColumnIsPrintedWhole) {
  EXPECT_EQ(NumberText(1234567, 6), "1234567");
  EXPECT_EQ(NumberText(-123456, 6), "-123456");
  EXPECT_EQ(NumberText(99999999.995, 10, 2), "100000000.00");
  EXPECT_EQ(NumberText(1e20, 6), "100000000000000000000");
}

TEST(PrintNumberTest, TrimmedNumbersHaveNoLeadingBlanks) {
  EXPECT_EQ(TrimmedNumber(503, 2), "503.00");
  EXPECT_EQ(TrimmedNumber(24), "24");
  EXPECT_EQ(TrimmedNumber(0.004, 2), "0.00");
  EXPECT_EQ(TrimmedNumber(-1234567.891, 2), "-1234567.89");
}

}  // namespace
}  // namespace tillora::ui
