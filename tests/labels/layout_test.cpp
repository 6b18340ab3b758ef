// The texts and places of labels, without a printer.
#include <gtest/gtest.h>

#include <string>

#include "labels/dot_matrix_layout.h"
#include "labels/laser_layout.h"
#include "labels/pcl.h"

namespace tillora::labels {
namespace {

std::string Blanks(size_t n) {
  return std::string(n, ' ');
}

// Pads the texts to 30, 6 and 10 characters, the widths the layouts expect. A longer text would
// wrap the unsigned count and make the string constructor throw. Letters keep their case, so a
// test can see which layouts turn them into capitals.
LabelItem Item(std::string prod, std::string size = "", std::string plu = "101") {
  LabelItem item;
  item.PROD = prod + Blanks(30 - prod.size());
  item.SIZE = size + Blanks(6 - size.size());
  item.PLU = plu + Blanks(10 - plu.size());
  item.UNITPRICE = 12.5;
  return item;
}

TEST(TagLayoutTest, LongNamesAreSplitOverTheTwoNameLines) {
  // A name of up to 23 characters stays whole. A longer one is split at a blank, even if the first
  // line then has 26 characters as in the third case; without a blank it is cut after 23. The size
  // follows the rest of the name after two blanks, or stands alone on the second line.
  struct Case {
    const char* prod;
    const char* size;
    const char* line1;
    const char* line2;
  } cases[] = {
      {"Oak Shelf", "2 FT", "OAK SHELF", "2 FT"},
      {"A NAME OF TWENTY-THREE!", "", "A NAME OF TWENTY-THREE!", ""},
      {"ACME CHROME FAUCET HANDLES X", "PAIR", "ACME CHROME FAUCET HANDLES", "X  PAIR"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "S", "ABCDEFGHIJKLMNOPQRSTUVW", "XYZ0123  S"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prod);
    auto lines = NameLines(Item(c.prod, c.size));
    EXPECT_EQ(lines[0], c.line1);
    EXPECT_EQ(lines[1], c.line2);
  }
  // Each text of a tag is a blank and 23 characters: the first name line of
  // the split name is cut there.
  PriceTag tag = PriceTagOf(Item("ACME CHROME FAUCET HANDLES X", "PAIR"));
  EXPECT_EQ(tag.name1, " ACME CHROME FAUCET HAND");
  // The other texts are filled up to the same 24 characters: eight for " X  PAIR" and 16 blanks.
  EXPECT_EQ(tag.name2, " X  PAIR" + Blanks(16));
  EXPECT_EQ(tag.code, " 101" + Blanks(20));
  EXPECT_EQ(tag.price, " Price: 12.50" + Blanks(11));
}

TEST(TagLayoutTest, ARowIsThreeTagsWithTheThirdCodeLineEndingAfterTheCode) {
  PrintBlock row =
      TagRowBlock({PriceTagOf(Item("ONE", "", "1")), PriceTagOf(Item("TWO", "", "2")), BlankTag()});
  ASSERT_EQ(row.lines.size(), 4u);
  EXPECT_FALSE(row.new_line_first);
  EXPECT_EQ(row.line_breaks, 3);
  // Each tag takes 26 columns, a gap of two and 24 of text, and a blank tag keeps them so that the
  // row has its full width.
  EXPECT_EQ(row.lines[0], "   ONE" + Blanks(20) + "   TWO" + Blanks(20) + Blanks(26));
  EXPECT_EQ(row.lines[2], "   1" + Blanks(22) + "   2" + Blanks(22) + Blanks(26));

  row = TagRowBlock({BlankTag(), BlankTag(), PriceTagOf(Item("THREE", "", "3"))});
  // Two blank tags hold 52 columns and keep the third tag in its place. Its code line ends 13
  // columns further on: the gap of two, a blank and the ten characters of the code.
  EXPECT_EQ(row.lines[2], Blanks(52) + "   3" + Blanks(9));
  EXPECT_EQ(row.lines[3], Blanks(52) + "   Price: 12.50" + Blanks(11));
}

TEST(BinLayoutTest, TheCodeLineComesThirdOnlyInNameOrder) {
  LabelItem item = Item("Oak shelf", "2 ft", "a7");
  item.CLASS = "wood";
  item.SUPPLIER = "Mill & co";
  for (bool by_name : {true, false}) {
    SCOPED_TRACE(by_name);
    PrintBlock label = BinLabelBlock(item, by_name);
    EXPECT_TRUE(label.new_line_first);
    EXPECT_EQ(label.line_breaks, 3);
    ASSERT_EQ(label.lines.size(), 6u);
    // In name order the first three lines are ITEM, SIZE, CODE, otherwise CODE, ITEM, SIZE; the
    // last three do not move.
    EXPECT_EQ(label.lines[by_name ? 2 : 0], "     CODE: A7" + Blanks(8));
    EXPECT_EQ(label.lines[by_name ? 0 : 1], "     ITEM: OAK SHELF" + Blanks(21));
    EXPECT_EQ(label.lines[3], "    PRICE: 12.50");
    // CLASS and SUPPLIER were set without padding, and the lines end with their text: the layout
    // makes capitals but adds no blanks.
    EXPECT_EQ(label.lines[4], "    CLASS: WOOD");
    EXPECT_EQ(label.lines[5], "   SOURCE: MILL & CO");
  }
}

// The rows and columns labels take one after the other, and where the first
// label of the next sheet goes.
TEST(SheetTest, LabelsGoAcrossThenDownThenOntoTheNextSheet) {
  // The last row follows from the first one and the row step. Price tags have 20 rows three apart,
  // 0 + 19 x 3 = 57; small bar codes ten rows six apart, 1 + 9 x 6 = 55; large ones seven rows
  // eight apart, 3 + 6 x 8 = 51.
  struct Case {
    const char* name;
    const SheetLayout& sheet;
    SheetPlace first;
    int per_sheet;
    SheetPlace last;  // of the first sheet
  } cases[] = {
      {"laser price tags", kTagSheet, {0, 4}, 80, {57, 106}},
      {"laser bin labels", kBinSheet, {1, 2}, 10, {49, 43}},
      {"small bar codes", kSmallBarSheet, {1, 2}, 30, {55, 57}},
      {"large bar codes", kLargeBarSheet, {3, 2}, 14, {51, 43}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetPlace place = c.first;
    // The first label already has its place, so a sheet of 80 takes 79 moves.
    for (int n = 1; n < c.per_sheet; ++n) {
      ASSERT_FALSE(NextPlace(c.sheet, place)) << "label " << n + 1;
    }
    EXPECT_EQ(place.row, c.last.row);
    EXPECT_EQ(place.col, c.last.col);
    // The result true tells that a new sheet is needed, and the place has then already been set
    // back to the first label.
    EXPECT_TRUE(NextPlace(c.sheet, place)) << "the row after the last is on the next sheet";
    EXPECT_EQ(place.row, c.first.row);
    EXPECT_EQ(place.col, c.first.col);
  }
  SheetPlace tag{0, 4};
  // Three moves go across the row; the fourth returns to column 4 and goes down three rows.
  for (int col : {38, 72, 106, 4}) {
    EXPECT_FALSE(NextPlace(kTagSheet, tag));
    EXPECT_EQ(tag.col, col);
  }
  EXPECT_EQ(tag.row, 3);
}

const std::string kEsc = "\x1B";

TEST(LaserLayoutTest, ABinLabelLeavesTheSizeRowEmptyForABlankSize) {
  LabelItem item = Item("Oak shelf", "", "A7");
  item.CLASS = "WOOD";
  item.SUPPLIER = "MILL";
  item.BASTOCK = 12;
  item.ROP = 4;
  item.ROQ = 24;
  item.PKG = 6;
  std::string label = LaserBinLabel(item, {13, 43});
  // The rows are fixed: with a blank size, row 15 is skipped and CLASS stays on row 16. Unlike the
  // dot-matrix label, this one prints the name in the case it was given.
  EXPECT_EQ(label, kEsc + "&a13R" + kEsc + "&a43CCODE : " + item.PLU +  //
                       kEsc + "&a14R" + kEsc + "&a43CITEM : " + item.PROD + kEsc + "&a16R" + kEsc +
                       "&a43CCLASS: " + item.CLASS + kEsc + "&a17R" + kEsc + "&a43CPRICE: 12.50" +
                       kEsc + "&a18R" + kEsc + "&a43CBASE : 12" + kEsc + "&a19R" + kEsc +
                       "&a43CROP  : 4" + kEsc + "&a20R" + kEsc + "&a43CROQ  : 24" + kEsc + "&a21R" +
                       kEsc + "&a43CPACK : 6" + kEsc + "&a22R" + kEsc +
                       "&a43CSUPPL: " + item.SUPPLIER);
  item.SIZE = "2 FT  ";
  EXPECT_NE(LaserBinLabel(item, {13, 43}).find(kEsc + "&a15R" + kEsc + "&a43CSIZE : 2 FT  "),
            std::string::npos);
}

TEST(LaserLayoutTest, APriceTagIsTheNameThenTheCodeAndThePrice) {
  LabelItem item = Item("ACME CHROME FAUCET HANDLES X", "PAIR", "7001");
  item.UNITPRICE = 1234.5;
  // Of the two name lines just the first is printed, so "X" and the size are missing. The price
  // ends 25 characters into its line: ten for the code, eight blanks and seven for "1234.50".
  EXPECT_EQ(LaserPriceTag(item, {3, 38}), kEsc + "&a3R" + kEsc + "&a38CACME CHROME FAUCET HANDLES" +
                                              kEsc + "&a4R" + kEsc + "&a38C7001      " + Blanks(8) +
                                              "1234.50");
}

TEST(LaserLayoutTest, BarCodeLabelsPutTheCodePriceAndNameUnderTheBars) {
  LabelItem item = Item("Oak shelf", "2 FT", "A1");
  BarLabelText small = BarLabelTextOf(item, BarSize::kSmall);
  EXPECT_EQ(small.YCODE, "A1");
  EXPECT_EQ(small.YPRICE, "12.50");
  // Small labels put two blanks between name and size, large ones a single blank.
  EXPECT_EQ(small.YITEM, "Oak shelf  2 FT");
  EXPECT_EQ(BarLabelTextOf(item, BarSize::kLarge).YITEM, "Oak shelf 2 FT");

  BarElements bars = BarElementsFor(BarSize::kSmall);
  // The name is printed at 15 characters per inch. The cursor is placed before the pitch changes,
  // and the pitch goes back to 10 afterwards, because column positions are counted in characters
  // of the current pitch and the next label would otherwise land too far left.
  EXPECT_EQ(SmallBarLabel(bars, small, {7, 29}),
            kEsc + "&a7R" + kEsc + "&a29C" + BARCODE(bars, "A1") +  //
                kEsc + "&a9R" + kEsc + "&a29CA1" + Blanks(10) + Blanks(5) + "12.50" + kEsc +
                "&a10R" + kEsc + "&a29C" + kEsc + "(s15HOak shelf  2 FT" + kEsc + "(s10H");
  bars = BarElementsFor(BarSize::kLarge);
  BarLabelText large = BarLabelTextOf(item, BarSize::kLarge);
  // The taller bars push the code line four rows down instead of two, and the name needs no change
  // of pitch.
  EXPECT_EQ(LargeBarLabel(bars, large, {11, 43}),
            kEsc + "&a11R" + kEsc + "&a43C" + BARCODE(bars, "A1") +  //
                kEsc + "&a15R" + kEsc + "&a43CA1" + Blanks(10) + Blanks(16) + "12.50" + kEsc +
                "&a16R" + kEsc + "&a43COak shelf 2 FT");
}

}  // namespace
}  // namespace tillora::labels
