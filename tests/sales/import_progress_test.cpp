// The screen of the register import's first pass: the counts box and the
// progress bar, at their rows and columns.
#include "sales/import_progress.h"

#include <gtest/gtest.h>

#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

using sales::ImportProgress;
using sales::ItemPair;

// AppAt has to run before the helpers are used, as they read the console of app_.
class ImportProgressTest : public ShopTest {
 protected:
  void SetUp() override { MakeShop({"SL1"}, {{{"PLU", Text("101")}}}); }

  std::string Screen(int row, int col, int width) const {
    return app_->con.screen().TextAt(row, col, width);
  }
  // The screen as one string of 25 rows, taken before and after to show that nothing is left
  // behind.
  std::string Whole() const {
    std::string all;
    for (int row = 0; row < 25; ++row) all += app_->con.screen().RowText(row) + "\n";
    return all;
  }
  // The shaded cells of the bar.
  int Cells() {
    // The bar fills columns 20 to 59; its frame stands in 19 and 60.
    std::string bar = Screen(18, 20, 40);
    int cells = 0;
    // The shade is three bytes in UTF-8, hence the length of 3. Stepping by single bytes cannot
    // count a cell twice, since no character starts inside another.
    for (size_t i = 0; i < bar.size(); ++i) cells += bar.compare(i, 3, "▒") == 0;
    return cells;
  }
};

ItemPair Pair(const std::string& code, size_t code_end, int64_t whole, int64_t cents) {
  ItemPair pair;
  pair.code = code;
  pair.amounts = true;
  pair.whole = whole;
  pair.cents = cents;
  pair.code_end = code_end;
  // The bytes read on the screen follow code_end, not end: the first pair shows 91, not 121.
  pair.end = code_end + 30;
  return pair;
}

TEST_F(ImportProgressTest, TheCountsStayInsideTheirBox) {
  ImportProgress screen(AppAt(), 12000);
  EXPECT_EQ(Screen(6, 27, 28), "Total Bytes  - 12000        ");
  EXPECT_EQ(Screen(9, 26, 29), "    Preparing Data Files     ");
  screen.ShowBar();
  EXPECT_EQ(Screen(9, 26, 29), std::string(29, ' '));

  // An eight-digit code and the largest amounts a pair can hold.
  screen.Show(Pair("12345678", 91, 999999, 9999999999), 1);
  // The unit price is the total divided by the quantity: 99999999.99 / 999999 rounds to 100.00.
  struct Line {
    int row;
    std::string text;
  } lines[] = {
      {7, "Bytes Read   - 91          "},  {8, "Reading Code - 12345678    "},
      {9, "Quant. Sold  - 999999      "},  {10, "Retail Price - 100.00      "},
      {11, "Total Sales  - 99999999.99 "}, {12, "Transactions - 1           "},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.row);
    EXPECT_EQ(Screen(line.row, 27, 27), line.text);
    EXPECT_EQ(Screen(line.row, 55, 1), "║") << "the frame is overwritten";
  }
  // A shorter code wipes the longer one before it; the dearest unit price a
  // pair can give (0.01 sold for 99999999.99) just fills the line.
  ItemPair dearest = Pair("7", 151, 0, 9999999999);
  // A quantity of 0.01 is whole 0 and hundredths 1. The price is then 9999999999, ten digits shown
  // without decimals.
  dearest.hundredths = 1;
  screen.Show(dearest, 2);
  EXPECT_EQ(Screen(8, 27, 28), "Reading Code - 7            ");
  EXPECT_EQ(Screen(10, 27, 25), "Retail Price - 9999999999");
  EXPECT_EQ(Screen(10, 55, 1), "║");
}

// With 1000 bytes a cell stands for 25. The bar starts at one cell and gains the second at byte
// 26, not 25. A jump from 51 to 1000 still adds a single cell for each call.
TEST_F(ImportProgressTest, TheBarGrowsACellForEachFurther2Point5PercentAtMostOnePerPair) {
  AppAt();
  // Taken before the boxes are drawn, so AppAt is called on its own first.
  const std::string before = Whole();
  {
    // The inner block ends the life of the screen object, which closes its boxes before the last
    // comparison.
    ImportProgress screen(*app_, 1000);
    screen.ShowBar();
    EXPECT_EQ(Screen(16, 30, 20), "─ Percent Complete ─");
    std::string edge;
    for (int i = 0; i < 40; ++i) edge += "─";
    EXPECT_EQ(Screen(17, 19, 42), "┌" + edge + "┐");
    EXPECT_EQ(Screen(19, 19, 42), "└─────────┴─────────┴─────────┴──────────┘");
    EXPECT_EQ(Screen(20, 19, 42), "0%       25%       50%       75%      100%");
    EXPECT_EQ(Cells(), 1);
    struct Step {
      size_t code_end;
      int cells;
    } steps[] = {{25, 1}, {26, 2}, {50, 2}, {51, 3}, {1000, 4}, {1000, 5}};
    for (const Step& step : steps) {
      screen.Show(Pair("101", step.code_end, 1, 100), 1);
      EXPECT_EQ(Cells(), step.cells) << "after " << step.code_end << " bytes";
    }
    // Fifty more calls on top of 5 cells would pass 40, so this shows that the bar stops at its
    // frame.
    for (int i = 0; i < 50; ++i) screen.Show(Pair("101", 1000, 1, 100), 1);
    EXPECT_EQ(Cells(), 40);
    EXPECT_EQ(Screen(18, 19, 1), "│");
    EXPECT_EQ(Screen(18, 60, 1), "│");
  }
  EXPECT_EQ(Whole(), before) << "both boxes closed";
}

}  // namespace
}  // namespace tillora::testing
