/*
 * Checks the printer strings built for Code 39 bar codes and for text positions. The first test
 * compares the elements from BarElementsFor with literal escape sequences. The bar code tests
 * reuse those elements to spell out whole symbols and compare them with BARCODE, so an error in an
 * element string cancels out there and can show only in the literal comparison. The pattern table
 * is checked on its own, through indexes into VALIDCHARS.
 */
#include "labels/code39.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "labels/pcl.h"

namespace tillora::labels {
namespace {

const std::string kEsc = "\x1B";

TEST(Code39Test, TheBarElementsOfBothSizesAreThePrinterStringsOfTheirWidths) {
  BarElements small = BarElementsFor(BarSize::kSmall);
  EXPECT_EQ(small.NB,
            "\x1B\x2A\x63\x20\x34\x61\x31\x30\x30\x62\x30\x50"
            "\x1B\x2A\x70\x2B\x20\x34\x58");
  // Drawing a rectangle does not move the cursor, so a bar 9 dots wide is followed by a move of 9
  // dots; a space is the move alone.
  EXPECT_EQ(small.WB, kEsc + "*c 9a100b0P" + kEsc + "*p+ 9X");
  EXPECT_EQ(small.NS, kEsc + "*p+ 4X");
  EXPECT_EQ(small.WS, kEsc + "*p+ 9X");
  // TOP and END must cancel out, or text after the bars would leave its row.
  EXPECT_EQ(small.TOP, kEsc + "*p-50Y");
  EXPECT_EQ(small.END, kEsc + "*p+50Y");

  BarElements large = BarElementsFor(BarSize::kLarge);
  EXPECT_EQ(large.wide, 14);  // 6 x 2.25 = 13.5, rounded up
  EXPECT_EQ(large.NB, kEsc + "*c 6a200b0P" + kEsc + "*p+ 6X");
  EXPECT_EQ(large.WB, kEsc + "*c14a200b0P" + kEsc + "*p+14X");
  EXPECT_EQ(large.WS, kEsc + "*p+14X");
}

TEST(Code39Test, EverySymbolHasNineElementsThreeOfThemWideAndAPatternOfItsOwn) {
  std::set<std::string_view> seen;
  for (size_t i = 0; i < VALIDCHARS.size(); ++i) {
    std::string_view p = DEF_CODE39()[i];
    SCOPED_TRACE(std::string("character ") + VALIDCHARS[i]);
    ASSERT_EQ(p.size(), 9u);
    EXPECT_EQ(std::count(p.begin(), p.end(), 'w'), 3);
    EXPECT_EQ(p.find_first_not_of("nw"), std::string_view::npos);
    // insert gives false for a pattern already in the set, so two characters sharing one pattern
    // fail here.
    EXPECT_TRUE(seen.insert(p).second);
  }
  EXPECT_EQ(DEF_CODE39()[0], "wnnwnnnnw");  // "1"
}

// The patterns of "*", "A" and "1", written out element by element.
struct Symbols {
  // Bars and spaces alternate, starting and ending with a bar: "wnnwnnnnw" for "1" gives WB NS NB
  // WS NB NS NB NS WB.
  explicit Symbols(const BarElements& e)
      : star(e.NB + e.WS + e.NB + e.NS + e.WB + e.NS + e.WB + e.NS + e.NB),
        a(e.WB + e.NS + e.NB + e.NS + e.NB + e.WS + e.NB + e.NS + e.WB),
        one(e.WB + e.NS + e.NB + e.WS + e.NB + e.NS + e.NB + e.NS + e.WB) {}
  std::string star, a, one;
};

TEST(Code39Test, ABarCodeIsEachFramedCharactersPatternAndANarrowSpace) {
  BarElements e = BarElementsFor(BarSize::kSmall);
  Symbols s(e);
  const std::string expected =
      e.TOP + s.star + e.NS + s.a + e.NS + s.one + e.NS + s.star + e.NS + e.END;
  EXPECT_EQ(BARCODE(e, "A1"), expected);
  EXPECT_EQ(BARCODE(e, "A1      "), expected) << "trailing blanks are not coded";
}

// Characters without a pattern, and a "*" inside the code, which scanners
// take for the end of the symbol, are printed as text where they stand.
TEST(Code39Test, ACharacterOutsideTheSymbolSetIsPrintedAsText) {
  BarElements e = BarElementsFor(BarSize::kLarge);
  Symbols s(e);
  for (char c : {'#', '*', 'a'}) {
    SCOPED_TRACE(std::string(1, c));
    // The character replaces a pattern, but the narrow space after it stays.
    EXPECT_EQ(BARCODE(e, std::string("A") + c + "1"),
              e.TOP + s.star + e.NS + s.a + e.NS + c + e.NS + s.one + e.NS + s.star + e.NS + e.END);
  }
}

TEST(PclTest, PositionsAreTextRowsAndColumnsWithoutLeadingBlanks) {
  EXPECT_EQ(pcl::POSITION(5, 12), kEsc + "&a5R" + kEsc + "&a12C");
  EXPECT_EQ(pcl::POSITION(0, 4), kEsc + "&a0R" + kEsc + "&a4C");
}

}  // namespace
}  // namespace tillora::labels
