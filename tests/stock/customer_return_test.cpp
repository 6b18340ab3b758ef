// Customer returns: the price the item was sold at, the figures it reverses
// and the message that says so.
#include <gtest/gtest.h>

#include "screen/console/key.h"
#include "stock_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

const Date kToday = Date::FromYmd(2026, 12, 20);

class CustomerReturnTest : public StockTest {
 protected:
  void SetUp() override {
    // The gross figures follow from the sales: 2 x 4.99 = 9.98 for 101, and 4 x 4.99 + 3 x 5.49 =
    // 36.43 for 102. The weeks and the months of 102 each add up to its total too, 3 + 4 = 7. Keep
    // these in step when changing a price or a count, because the tests expect exact remainders.
    MakeShop({"SL1"}, {{{"PLU", Text("101")},  // sold 2 at 4.99, in week 9 and March
                        {"PROD", Text("BLUE WIDGET")},
                        {"SIZE", Text("LARGE")},
                        {"ONHAND", Num(10)},
                        {"UNITPRICE", Num(4.99)},
                        {"PRICE1", Num(4.99)},
                        {"YTD1", Num(2)},
                        {"YTDTOTAL", Num(2)},
                        {"YTDGROSS", Num(9.98)},
                        {"WK5", Num(0)},
                        {"WK9", Num(2)},
                        {"MARACT", Num(2)}},
                       {{"PLU", Text("102")},  // sold at two prices
                        {"PROD", Text("RED GADGET")},
                        {"PRICE1", Num(4.99)},
                        {"YTD1", Num(4)},
                        {"PRICE2", Num(5.49)},
                        {"YTD2", Num(3)},
                        {"YTDTOTAL", Num(7)},
                        {"YTDGROSS", Num(36.43)},
                        {"WK5", Num(3)},
                        {"WK9", Num(4)},
                        {"FEBACT", Num(3)},
                        {"MARACT", Num(4)}},
                       {{"PLU", Text("103")},  // never sold, a unit price
                        {"PROD", Text("GREEN THING")},
                        {"UNITPRICE", Num(3.5)},
                        {"YTD4", Num(1)}},
                       {{"PLU", Text("104")}, {"PROD", Text("NO PRICE")}}});
  }
  // The code, then the quantity.
  void Return(const std::string& code, const std::string& quantity) {
    // Stops before the price list and the messages, so the caller queues the keys for those
    // itself.
    term_.Type(code).Key(keys::kEnter).Type(quantity).Key(keys::kEnter);
  }
};

// Three are returned though only two were sold, which shows where the figures stop. Year-to-date
// units, total and gross end at 0 (2 - 3 and 9.98 - 14.97 would be negative), while the week and
// month go down to 2 - 3 = -1.
TEST_F(CustomerReturnTest, AReturnRestocksAndComesOffTheLatestWeekAndMonthAtItsPrice) {
  term_.Type("101").Key(keys::kEnter).Snap().Type("3").Key(keys::kEnter).Snap();
  Run("STOCKRETUR");
  EXPECT_EQ(SnapRow(0, 18), Centred(" BLUE WIDGET LARGE"));
  EXPECT_TRUE(SnapHas(0, "Quantity Returned"));
  for (const char* line : {"              ITEM RETURNED              ",
                           "Inventory And Sales Figures Adjusted For:", "BLUE WIDGET  LARGE",
                           "Qty Returned: 3 @ 4.99"}) {
    EXPECT_TRUE(SnapHas(1, line)) << line;
  }
  TableRow item = Item("SL1", 1);
  EXPECT_EQ(item.fields["ONHAND"].number(), 13);
  EXPECT_EQ(item.fields["YTD1"].number(), 0);  // not below 0
  EXPECT_EQ(item.fields["YTDTOTAL"].number(), 0);
  EXPECT_EQ(item.fields["YTDGROSS"].number(), 0);
  // WK5 was set to 0 in the shop, so the return has to come off week 9, the latest one with sales.
  EXPECT_EQ(item.fields["WK9"].number(), -1);
  EXPECT_EQ(item.fields["MARACT"].number(), -1);
  EXPECT_EQ(item.fields["LASTUPD"].date(), kToday);
}

TEST_F(CustomerReturnTest, SeveralPricesArePickedFromAList) {
  Return("102", "1");
  // The snapshot is taken before the cursor moves. Down then goes from 4.99 to 5.49, and the first
  // Enter picks it.
  term_.Snap().Nav(keys::kDown).Key(keys::kEnter).Key(keys::kEnter);
  Run("STOCKRETUR");
  EXPECT_EQ(SnapRow(0, 20),
            Centred("Select The Selling Price Of The Returned Item (ESCAPE to quit)"));
  // The frame is 13 columns wide from column 34, so its inside is the 11 columns from 35. Rows 10
  // to 13 lie between the borders, with the two prices in the first two of them.
  EXPECT_EQ(term_.snapshots()[0].TextAt(9, 34, 13), "╔═══════════╗");
  EXPECT_EQ(term_.snapshots()[0].TextAt(10, 35, 11), "   4.99    ");
  EXPECT_EQ(term_.snapshots()[0].TextAt(11, 35, 11), "   5.49    ");
  EXPECT_EQ(term_.snapshots()[0].TextAt(14, 34, 13), "╚═══════════╝");
  TableRow item = Item("SL1", 2);
  // The chosen price decides the slot: YTD2 drops from 3 to 2 and YTD1 keeps its 4.
  EXPECT_EQ(item.fields["YTD1"].number(), 4);
  EXPECT_EQ(item.fields["YTD2"].number(), 2);
  EXPECT_EQ(item.fields["YTDTOTAL"].number(), 6);
  // 36.43 - 5.49 = 30.94. These decimals have no exact binary form, so the comparison allows for
  // rounding in the last digits.
  EXPECT_DOUBLE_EQ(item.fields["YTDGROSS"].number(), 30.94);
  // The week and month do not depend on the chosen price. One unit comes off week 9 and March, 4 -
  // 1 = 3, and week 5 keeps its 3.
  EXPECT_EQ(item.fields["WK9"].number(), 3);
  EXPECT_EQ(item.fields["WK5"].number(), 3);
  EXPECT_EQ(item.fields["MARACT"].number(), 3);
}

TEST_F(CustomerReturnTest, TheUnitPriceStandsInWhenNoSaleHasAPriceAndComesOffSlot4) {
  Return("103", "2");
  term_.Snap().Key(keys::kEnter);
  Run("STOCKRETUR");
  EXPECT_TRUE(SnapHas(0, "Qty Returned: 2 @ 3.50"));
  TableRow item = Item("SL1", 3);
  // One unit was on record in slot 4 and two come back, so the count stops at 0 instead of -1.
  EXPECT_EQ(item.fields["YTD4"].number(), 0);
  EXPECT_EQ(item.fields["ONHAND"].number(), 2);
}

// The typed 6.25 is stored both as the unit price and as the first selling price. YTD1 had no
// sales to take from and stays at 0, yet the item is still restocked, 0 + 1 = 1.
TEST_F(CustomerReturnTest, WithNoPriceAtAllOneIsTypedAndKept) {
  Return("104", "1");
  term_.Snap().Key(keys::kEnter);  // "Cannot Return Item Because There"
  term_.Type("6.25").Key(keys::kEnter).Key(keys::kEnter);
  Run("STOCKRETUR");
  EXPECT_TRUE(SnapHas(0, "Cannot Return Item Because There"));
  EXPECT_TRUE(SnapHas(0, "Is No Price For It On Record"));
  TableRow item = Item("SL1", 4);
  EXPECT_EQ(item.fields["UNITPRICE"].number(), 6.25);
  EXPECT_EQ(item.fields["PRICE1"].number(), 6.25);
  EXPECT_EQ(item.fields["YTD1"].number(), 0);
  EXPECT_EQ(item.fields["ONHAND"].number(), 1);
}

// The cases share one shop without rebuilding it, which works only while each of them leaves the
// records unchanged. In the last two, the Enter after the code's own Enter accepts the quantity as
// offered.
TEST_F(CustomerReturnTest, EveryWayOutChangesNothing) {
  struct Case {
    const char* name;
    std::vector<int> keys;
  } cases[] = {
      {"Escape on the quantity", {'1', '0', '1', keys::kEnter, keys::kEscape}},
      {"a quantity of 0", {'1', '0', '1', keys::kEnter, '0', keys::kEnter}},
      {"Escape in the price list", {'1', '0', '2', keys::kEnter, keys::kEnter, keys::kEscape}},
      {"no price typed", {'1', '0', '4', keys::kEnter, keys::kEnter, keys::kEnter, keys::kEscape}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TableRow> before = Records("SL1INV");
    for (int key : c.keys) term_.Key(key);
    Run("STOCKRETUR");
    std::vector<TableRow> after = Records("SL1INV");
    // This must stop the test on a mismatch, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(after.size(), before.size());
    // Whole records are compared, so a changed date or price is caught as well as a changed count.
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].fields, before[i].fields) << i;
  }
}

TEST_F(CustomerReturnTest, AnUnknownCodeIsSaidInAMessage) {
  term_.Type("999").Key(keys::kEnter).Snap().Key(keys::kEnter);
  Run("STOCKRETUR");
  EXPECT_TRUE(SnapHas(0, "999 Not Found"));
  EXPECT_TRUE(SnapHas(0, "Press a key..."));
}

}  // namespace
}  // namespace tillora::testing
