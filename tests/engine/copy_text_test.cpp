// Numbers in the text copies: whatever bytes a numeric field holds, the copy
// writes what FormatNumber makes of their value, whether it takes the bytes as
// they stand or decodes and formats them again.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "data/engine/copy_text.h"
#include "data/engine/record_format.h"

namespace tillora::db {
namespace {

// The expected text comes from a round trip: the bytes are decoded to a value, and the value is
// formatted with the field's own width and decimals. "  +12 " and "    12" therefore share one
// expectation.
std::string Formatted(const FieldDef& field, const std::string& bytes) {
  return FormatNumber(DecodeNumber(bytes), field.width, field.decimals);
}

std::string Sdf(const FieldDef& field, const std::string& bytes) {
  std::string line;
  AppendSdfField(field, bytes, &line);
  return line;
}

std::string Delimited(const FieldDef& field, const std::string& bytes) {
  std::string line;
  AppendDelimitedField(field, bytes, &line);
  return line;
}

// A string of nothing but blanks gives an empty string; calling substr with npos would throw
// std::out_of_range.
std::string WithoutLeadingBlanks(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : s.substr(first);
}

// The cases mix text that already has the formatted shape with text that has the same kind of
// value in another shape, such as a plus sign, trailing blanks or missing decimals. The 18-digit
// case has more digits than a double can hold in general, so copying its digits unchanged could
// differ from formatting the decoded value.
TEST(CopyTextTest, NumbersAreWrittenAsTheirValueFormatted) {
  struct Case {
    int width, decimals;
    const char* bytes;
  } cases[] = {
      {6, 0, "    12"},
      {6, 0, "   -12"},
      {6, 0, "     0"},
      {6, 0, "      "},
      {6, 0, "    -0"},
      {6, 0, "  0012"},
      {6, 0, "12    "},
      {6, 0, "  +12 "},
      {6, 0, "******"},
      {6, 0, " 1 2  "},
      {7, 2, "  12.50"},
      {7, 2, "   0.05"},
      {7, 2, "  -0.00"},
      {7, 2, "   -.05"},
      {7, 2, "    .50"},
      {7, 2, "   12.5"},
      {7, 2, "  12.500"},
      {7, 2, "       "},
      {7, 2, "1234.56"},
      {7, 2, "-123.45"},
      {3, 2, "   "},
      {4, 2, "    "},
      {10, 2, "  -1234.50"},
      {6, 3, " 0.285"},
      {20, 0, "  123456789012345678"},
      {20, 2, "   12345678901234.56"},
  };
  for (const Case& c : cases) {
    FieldDef field{"N", FieldType::kNumeric, c.width, c.decimals};
    // Keeps the bytes within the field: "  12.500" has eight characters, so at width 7 it becomes
    // "  12.50".
    std::string bytes = std::string(c.bytes).substr(0, c.width);
    SCOPED_TRACE("N " + std::to_string(c.width) + "." + std::to_string(c.decimals) + " \"" + bytes +
                 "\"");
    EXPECT_EQ(Sdf(field, bytes), Formatted(field, bytes));
    EXPECT_EQ(Delimited(field, bytes), WithoutLeadingBlanks(Formatted(field, bytes)));
  }
}

TEST(CopyTextTest, StoredNumbersComeOutAsTheyWereStored) {
  // The fixed seed makes each run try the same numbers, so a failure can be repeated.
  std::mt19937 rng(1993);
  for (int width : {4, 6, 7, 10}) {
    for (int decimals : {0, 2}) {
      FieldDef field{"N", FieldType::kNumeric, width, decimals};
      for (int i = 0; i < 2000; ++i) {
        double scale = decimals == 0 ? 1 : 100;
        // The cast to a signed type comes before the subtraction so that the result can be
        // negative. The range is -100000 to 99999, or -1000.00 to 999.99 with two decimals.
        double n = static_cast<double>(static_cast<int64_t>(rng() % 200000) - 100000) / scale;
        std::string bytes = FormatNumber(n, width, decimals);
        if (bytes.find('*') != std::string::npos) continue;  // too wide to be stored
        SCOPED_TRACE(bytes);
        EXPECT_EQ(Sdf(field, bytes), bytes);
        EXPECT_EQ(Delimited(field, bytes), WithoutLeadingBlanks(bytes));
      }
    }
  }
}

}  // namespace
}  // namespace tillora::db
