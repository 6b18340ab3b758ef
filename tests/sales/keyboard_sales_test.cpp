// Keyboard sales entry: the dialogs, the entry box, the bookings and the
// audit trail.
#include "sales/keyboard_sales.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "screen/console/key.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

// A test queues its keys and snapshots first and then calls Run, which plays them through the
// routine. What a dialog showed is therefore checked afterwards, from the snapshots, and what was
// booked from the table file.
class KeyboardSalesTest : public ShopTest {
 protected:
  void SetUp() override {
    // Item 102 has no on-hand quantity, so a sale of it goes below zero and brings up a warning
    // that takes one more key. Item 101 has 10 and avoids that.
    MakeShop({"SL1"},
             {{{"PLU", Text("101")},
               {"PROD", Text("BLUE WIDGET")},
               {"SIZE", Text("10MM")},
               {"UNITPRICE", Num(1.5)},
               {"ONHAND", Num(10)}},
              {{"PLU", Text("102")}, {"PROD", Text("RED WIDGET")}, {"UNITPRICE", Num(2)}}});
  }

  // KBDREAD with the printer port a file in an existing folder (ready).
  void Run() {
    shell::App& app = AppAt();
    ASSERT_TRUE(app.printer.SetPort(port_).ok());
    const shell::Routine* routine = app.routines.Find("KBDREAD");
    // A failed ASSERT leaves Run but not the test that called it, so the checks after Run are
    // still made.
    ASSERT_NE(routine, nullptr);
    (*routine)(app);
    // Leftover keys mean that the routine ended earlier than the script expected, which the checks
    // on the table alone might not show.
    EXPECT_EQ(term_.pending(), 0u) << "keys left over";
  }

  // An item sold: its code, then the queued Enter has taken the price and
  // `quantity` is typed (Enter alone keeps the offered 1).
  void Sell(const std::string& code, const std::string& quantity = "") {
    term_.Type(code).Key(keys::kEnter).Type(quantity).Key(keys::kEnter);
  }

  // Snapshots are numbered from 0 in the order of the Snap calls.
  std::string SnapAt(size_t snap, int row, int col, int width) const {
    return term_.snapshots().at(snap).TextAt(row, col, width);
  }

  // With a file as the port, a test can read back what was printed. One test changes this to a
  // path that cannot be opened.
  std::string port_ = dir_.file("lpt1.prn");
};

TEST_F(KeyboardSalesTest, TwoSalesAreBookedAndPrintedWithTheGross) {
  term_.Key(keys::kEnter);  // an audit trail
  // The check is queued between two keys, so it sees the live screen while the date is being
  // asked.
  term_.Then([&] { EXPECT_EQ(At(12, 26, 31), "Confirm Or Change Date Of Sales"); });
  term_.Key(keys::kEnter);  // the date of sales: today, Sunday 20 December 2026
  term_.Snap().Key(keys::kEnter);
  term_.Snap();
  Sell("101", "3");
  term_.Snap();
  // Enter after the code has already accepted the price of 2.00 and moved on to the quantity, so
  // Up goes back to the price. The two Enters then take 2.25 and the offered quantity of 1.
  term_.Type("102")
      .Key(keys::kEnter)
      .Nav(keys::kUp)
      .Type("2.25")
      .Key(keys::kEnter)
      .Key(keys::kEnter);
  term_.Snap().Key(keys::kEnter);  // the below-zero warning
  // Back at the product code, Escape ends the entry, and the gross is printed.
  term_.Key(keys::kEscape);
  Run();

  EXPECT_TRUE(SnapHas(0, "Your Sales Entries Will Be Posted Under"));
  EXPECT_TRUE(SnapHas(0, "The Week Of December 14"));
  EXPECT_EQ(SnapAt(1, 8, 22, 35), "Enter The Product Code :          :");
  EXPECT_EQ(SnapAt(1, 16, 21, 38), "     ESCAPE To Quit - F3 To Find      ");
  EXPECT_EQ(SnapAt(2, 11, 34, 12), " LAST ENTRY ");
  EXPECT_EQ(SnapAt(2, 12, 23, 3), "101");
  EXPECT_EQ(SnapAt(2, 13, 23, 11), "BLUE WIDGET");
  EXPECT_EQ(SnapAt(2, 14, 23, 18), "Qty Sold: 3 @ 1.50");
  EXPECT_TRUE(SnapHas(3, "THIS ITEM NOW HAS AN ON HAND"));

  std::vector<TableRow> items = Records("SL1INV.DBF");
  ASSERT_EQ(items.size(), 2u);
  // For 101, 10 - 3 = 7 on hand and 3 x 1.50 = 4.50; for 102, 0 - 1 = -1 and 2.25. The quantity
  // sold is checked in the slot, the year's total, the week and the month alike. The week is 51
  // because Monday 14 December lies 50 weeks after 29 December 2025.
  struct Expect {
    double onhand, price1, ytd1, gross;
  } expect[] = {{7, 1.5, 3, 4.5}, {-1, 2.25, 1, 2.25}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto& f = items[i].fields;
    EXPECT_DOUBLE_EQ(f.at("ONHAND").number(), expect[i].onhand);
    EXPECT_DOUBLE_EQ(f.at("PRICE1").number(), expect[i].price1);
    EXPECT_DOUBLE_EQ(f.at("YTD1").number(), expect[i].ytd1);
    EXPECT_DOUBLE_EQ(f.at("YTDTOTAL").number(), expect[i].ytd1);
    EXPECT_DOUBLE_EQ(f.at("YTDGROSS").number(), expect[i].gross);
    EXPECT_DOUBLE_EQ(f.at("WK51").number(), expect[i].ytd1);
    EXPECT_DOUBLE_EQ(f.at("DECACT").number(), expect[i].ytd1);
    EXPECT_EQ(f.at("LASTUPD").date(), Date::FromYmd(2026, 12, 20));
  }

  const std::string rule(79, '-');
  // The whole output is compared, including the blank lines before the heading and the form feed
  // at the end. The below-zero notice follows the line of the item it belongs to, and 4.50 + 2.25
  // gives the gross of 6.75.
  EXPECT_EQ(
      ReadFileBytes(port_),
      "\r\n\r\nSALES ENTERED FOR LOCATION SL1 FOR WEEK OF DECEMBER 14, 2026\r\n" + rule +
          "\r\nCODE        PRODUCT                                    QTY     PRICE       EXT "
          "\r\n" +
          rule +
          "\r\n101         BLUE WIDGET                    10MM          3      1.50       4.50"
          "\r\n102         RED WIDGET                                   1      2.25       2.25"
          "\r\nCODE NUMBER 102 NOW HAS AN ON HAND QUANTITY LESS THAN ZERO.\r\n"
          "\r\n\r\nGROSS SALES - 6.75\f");
}

// The audit question answered No, today's date and the week message taken.
void NoAuditToCodePrompt(term::HeadlessTerminal& term) {
  // Right moves the choice to No. The three Enters then answer the audit question, the date and
  // the week message, in that order.
  term.Nav(keys::kRight).Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter);
}

// An audit trail is asked for here, but the port file must not exist afterwards: the heading may
// not be printed before there is a sale to list. The second snapshot shows the price form wiped
// and the code asked again.
TEST_F(KeyboardSalesTest, EscapeInThePriceFormBooksNothingAndAnUnusedAuditTrailPrintsNothing) {
  const std::string before = ReadFileBytes(dir_.file("SL1INV.DBF"));
  term_.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter);
  term_.Type("101").Key(keys::kEnter).Snap().Key(keys::kEscape).Snap();
  term_.Key(keys::kEscape);
  Run();
  EXPECT_EQ(SnapAt(0, 12, 22, 22), "Retail Price :   1.50:");
  EXPECT_EQ(SnapAt(0, 10, 22, 15), "On-Hand:     10");
  EXPECT_EQ(SnapAt(0, 16, 21, 37), "Press ENTER To Accept - ESC To Cancel");
  EXPECT_EQ(SnapAt(1, 12, 21, 39), std::string(39, ' '));
  EXPECT_EQ(SnapAt(1, 8, 22, 35), "Enter The Product Code :          :");
  EXPECT_EQ(ReadFileBytes(dir_.file("SL1INV.DBF")), before);
  EXPECT_FALSE(std::filesystem::exists(port_));
}

TEST_F(KeyboardSalesTest, AnUnknownCodeIsAskedAgainAndF3TypesALookedUpCode) {
  NoAuditToCodePrompt(term_);
  // Both codes in the shop begin with "10", so a search by prefix would have found an item. The
  // second Enter closes the message.
  term_.Type("10").Key(keys::kEnter).Snap().Key(keys::kEnter);  // only "10" exactly
  // Enter in the list both types the code and accepts it, so the next key already answers the
  // quantity.
  term_.Key(keys::kF3).Snap().Key(keys::kEnter);                // BLUE WIDGET, first by name
  term_.Key(keys::kEnter);                                      // the quantity offered: 1
  term_.Key(keys::kEscape);
  Run();
  EXPECT_TRUE(SnapHas(0, " Not Found"));
  EXPECT_TRUE(SnapHas(1, "BLUE WIDGET                    10MM     101"));
  EXPECT_DOUBLE_EQ(Records("SL1INV.DBF")[0].fields.at("ONHAND").number(), 9);
  EXPECT_DOUBLE_EQ(Records("SL1INV.DBF")[1].fields.at("YTDTOTAL").number(), 0);
}

TEST_F(KeyboardSalesTest, ADateBeforeTheFirstWeekIsBookedOnItsMonday) {
  term_.Nav(keys::kRight).Key(keys::kEnter);
  // The date is typed as year, month and day with two digits each.
  term_.Type("251220").Key(keys::kEnter);  // 20 December 2025; the year began on 29 December
  term_.Snap().Key(keys::kEnter);
  Sell("102", "2");
  term_.Key(keys::kEnter).Key(keys::kEscape);  // the below-zero warning
  Run();
  for (const char* line : {"Cannot Post Sales Before", "December 29, 2025",
                           "Your Entries Will Be Made", "Under That Date."}) {
    EXPECT_TRUE(SnapHas(0, line)) << line;
  }
  // Both the counts and the date follow the Monday, not the typed date or today: 29 December 2025
  // is in week 1 but counts in December, and LASTUPD holds that Monday too.
  std::vector<TableRow> items = Records("SL1INV.DBF");
  const auto& f = items.at(1).fields;
  EXPECT_DOUBLE_EQ(f.at("WK1").number(), 2);
  EXPECT_DOUBLE_EQ(f.at("DECACT").number(), 2);
  EXPECT_DOUBLE_EQ(f.at("ONHAND").number(), -2);
  EXPECT_EQ(f.at("LASTUPD").date(), Date::FromYmd(2025, 12, 29));
}

TEST_F(KeyboardSalesTest, AQuantityOfZeroCannotBeEntered) {
  NoAuditToCodePrompt(term_);
  term_.Type("101").Key(keys::kEnter).Type("0").Key(keys::kEnter).Snap();
  // The refused 0 leaves the form open at the quantity, so 2 is typed without giving the code
  // again.
  term_.Type("2").Key(keys::kEnter).Key(keys::kEscape);
  Run();
  EXPECT_EQ(SnapAt(0, 0, 60, 17), "Range: 1 - 999999");
  EXPECT_DOUBLE_EQ(Records("SL1INV.DBF")[0].fields.at("YTD1").number(), 2);
}

// Since Run also checks for leftover keys, each case shows that the routine ends after its last
// key and not before.
TEST_F(KeyboardSalesTest, NothingIsBookedWhenTheRoutineEndsBeforeTheEntryBox) {
  const std::string before = ReadFileBytes(dir_.file("SL1INV.DBF"));
  struct Case {
    const char* name;
    std::vector<int> keys;
    bool printer_ready;
  } cases[] = {
      {"Escape at the audit question", {keys::kEscape}, true},
      {"No to the printer question", {keys::kEnter, keys::kRight, keys::kEnter}, false},
      {"Escape at the date", {keys::kRight, keys::kEnter, keys::kEscape}, true},
      {"Escape at the week message",
       {keys::kRight, keys::kEnter, keys::kEnter, keys::kEscape},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int k : c.keys) k == keys::kRight ? term_.Nav(k) : term_.Key(k);
    // A file cannot be made in a folder that does not exist, so the printer counts as not ready.
    // The printer question follows a Yes to the audit trail, which is why that case starts with
    // Enter.
    port_ = c.printer_ready ? dir_.file("lpt1.prn") : dir_.file("no-such-folder/lpt1.prn");
    Run();
    EXPECT_EQ(ReadFileBytes(dir_.file("SL1INV.DBF")), before);
  }
}

TEST_F(KeyboardSalesTest, ASaleTooLargeForTheItemIsRefused) {
  AddItem("SL1", {{"PLU", Text("103")}, {"WK51", Num(99999)}});
  // Read after AddItem, since the new record itself changes the file. The later comparison of the
  // whole file shows that no field of a refused sale was stored, not just that WK51 was spared.
  const std::string before = ReadFileBytes(dir_.file("SL1INV.DBF"));
  NoAuditToCodePrompt(term_);
  // The offered quantity of 1 is enough: 99999 + 1 gives the 100000.00 named in the message.
  Sell("103");
  term_.Snap().Key(keys::kEnter).Key(keys::kEscape);
  Run();
  EXPECT_TRUE(SnapHas(0, "This Sale Was Not Booked:"));
  EXPECT_TRUE(SnapHas(0, "The Item's WK51 Would Become 100000.00"));
  EXPECT_EQ(ReadFileBytes(dir_.file("SL1INV.DBF")), before);
}

TEST_F(KeyboardSalesTest, F1ShowsTheHelpOfTheFieldBeingRead) {
  NoAuditToCodePrompt(term_);
  term_.Key(keys::kF1).Snap().Key(keys::kEnter);
  // By the time F1 is pressed the price has been accepted, so the help shown is that of the
  // quantity.
  term_.Type("101").Key(keys::kEnter).Key(keys::kF1).Snap().Key(keys::kEnter);
  // The first Escape cancels the open form, the second leaves the product code and ends the
  // routine.
  term_.Key(keys::kEscape).Key(keys::kEscape);
  Run();
  EXPECT_TRUE(SnapHas(0, "pick the item from a list of names."));
  EXPECT_TRUE(SnapHas(1, "The number of pieces sold, 1 to 999999."));
}

}  // namespace
}  // namespace tillora::testing
