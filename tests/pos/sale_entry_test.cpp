// The sale form of point-of-sale mode: its layout, its keys, the lines and
// their limits, and what a saved sale books into the items.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pos_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

// Snapshots are numbered in the order their Snap() was queued, counted over the whole test. A test
// with one run uses 0, 1, 2 directly; a test that loops over runs keeps the count from before each
// run and adds to it. Putting a new Snap() into a script therefore shifts the numbers used in the
// expectations below it.
class SaleEntryTest : public PosTest {
 protected:
  // Sales saved without printing.
  void NoPrintout() { SetLocation({{"PRTYPE", Num(4)}}); }
};

TEST_F(SaleEntryTest, TheFormWithoutAndWithTheClientDatabase) {
  struct Case {
    bool client;
    // Screen rows. The client database puts four rows of fields and a rule (rows 3 to 7) above the
    // header row, which moves these three down by five: 3 to 8, 4 to 9, 5 to 10.
    int header, invoice, heading;
    // Both titles fill the 80 columns: without the client 1 + 31 + 16 + 31 + 1, with it 14 + 18 +
    // 16 + 31 + 1.
    std::string title, keys;
  } cases[] = {
      {false, 3, 4, 5, "╒" + Repeat("═", 31) + "    TILLORA+    " + Repeat("═", 31) + "╕",
       " F1Help   F4Add   F5Dele   F6NSI   F7Total   F9Save   ESCCancel   F10Exit"},
      {true, 8, 9, 10,
       "╒══  SOLD TO  " + Repeat("═", 18) + "    TILLORA+    " + Repeat("═", 31) + "╕",
       " F1Help  F2Client  F4Add  F5Dele  F6NSI  F7Total  F9Save  ESCCancel  F10Exit"},
  };
  // Both runs use the same shop. Neither saves a sale, so the second still shows invoice 1001.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.client ? "client database on" : "off");
    SetLocation({{"CDATA", Value::Logical(c.client)}});
    size_t snap = term_.snapshots().size();
    StartSales();
    term_.Snap();
    LeaveAndQuit();
    RunPos();
    EXPECT_EQ(SnapRow(snap, 1), c.title);
    EXPECT_EQ(SnapRow(snap, c.header), "│ Sold By:              MOP:Cash             Account#:" +
                                           std::string(25, ' ') + "│");
    EXPECT_EQ(SnapRow(snap, c.invoice), "│ Invoice:1001" + std::string(65, ' ') + "│");
    EXPECT_EQ(SnapRow(snap, c.heading),
              "│ CODE       ITEM                                      QTY   PRICE      TOTAL  │");
    EXPECT_EQ(SnapRow(snap, 23), "╘" + Repeat("═", 78) + "╛");
    // The padding counts bytes, which equals columns only because the key line is plain ASCII. A
    // box character in it would count as three.
    EXPECT_EQ(SnapRow(snap, 24), c.keys + std::string(80 - c.keys.size(), ' '));
    if (c.client) {
      EXPECT_EQ(term_.snapshots()[snap].TextAt(3, 1, 48),
                " First.:          Last:                 Company:");
      EXPECT_EQ(term_.snapshots()[snap].TextAt(6, 1, 48),
                " Phone.:                                UDF....:");
      EXPECT_EQ(SnapRow(snap, 7), "│" + Repeat("─", 78) + "│");
    }
  }
}

// Two lines of one item add up; a code no item has is not found; the lines
// are booked in the week and month of the date of sales.
TEST_F(SaleEntryTest, LinesAddedByCodeAreBookedIntoTheirItems) {
  NoPrintout();
  StartSales();
  // Code 999 leaves no line behind, so the form holds three: 101 in row 6, 102 in row 7 and 101
  // again in row 8, with row 9 blank.
  AddItems({{"101", "2"}, {"999", ""}, {"102", ""}, {"101", "3"}});
  term_.Snap();
  Save(false);
  term_.Snap();
  LeaveAndQuit();
  RunPos();
  EXPECT_TRUE(SnapHas(0,
                      "│ 101        BLUE WIDGET                    10MM        2     1.50 T     "
                      "3.00  │"));
  EXPECT_EQ(term_.snapshots()[0].TextAt(7, 2, 30), "102        RED WIDGET         ");
  EXPECT_EQ(term_.snapshots()[0].TextAt(8, 2, 64),
            "101        BLUE WIDGET                    10MM        3     1.50");
  EXPECT_EQ(SnapRow(0, 9), "│" + std::string(78, ' ') + "│");
  EXPECT_EQ(term_.snapshots()[1].TextAt(4, 1, 14), " Sale # :1002 ");
  EXPECT_EQ(SnapRow(1, 6), "│" + std::string(78, ' ') + "│");
  struct Expect {
    int recno;
    // Item 101 sold 2 + 3 = 5 pieces at 1.50: 10 - 5 leaves 5 on hand and the gross is 7.50. Item
    // 102 sold one at 2.00, leaving 3. Each item was sold on a single day at a single price, so
    // one figure serves for YTD1, YTDTOTAL, WK51 and DECACT.
    double onhand, ytd1, price1, gross;
  } expect[] = {{1, 5, 5, 1.5, 7.5}, {2, 3, 1, 2, 2}};
  for (const Expect& e : expect) {
    SCOPED_TRACE(e.recno);
    EXPECT_EQ(ItemField(e.recno, "ONHAND"), e.onhand);
    EXPECT_EQ(ItemField(e.recno, "YTD1"), e.ytd1);
    EXPECT_EQ(ItemField(e.recno, "YTDTOTAL"), e.ytd1);
    EXPECT_EQ(ItemField(e.recno, "PRICE1"), e.price1);
    EXPECT_EQ(ItemField(e.recno, "YTDGROSS"), e.gross);
    // Week 1 starts on Monday, December 29, 2025, so week 51 runs from December 14 to 20, 2026.
    // The date of sales is the Sunday that ends it; a day later would book into the next week.
    EXPECT_EQ(ItemField(e.recno, "WK51"), e.ytd1);
    EXPECT_EQ(ItemField(e.recno, "DECACT"), e.ytd1);
  }
  EXPECT_EQ(Records("SL1INV")[0].fields.at("LASTUPD").date(), Date::FromYmd(2026, 12, 20));
  EXPECT_EQ(LocationField("INVOICE").number(), 1002);
  EXPECT_FALSE(FileExists("TILLORA.JRNL"));
}

// A non-stock item whose code is an item's is booked into that item; one
// whose code matches nothing changes no item; one with a blank code is never
// booked, not even into an item whose code is blank.
TEST_F(SaleEntryTest, NonStockItemsAreBookedOnlyIntoAnItemWithTheirCode) {
  // Becomes record 3, the item that a blank code would match if blank codes were looked up.
  AddItem("SL1", {{"PLU", Text("")}, {"PROD", Text("NO CODE")}, {"ONHAND", Num(8)}});
  NoPrintout();
  // The Enter between name and quantity passes the taxable question with its offered answer. Name,
  // code, quantity and price each take an Enter of their own.
  auto non_stock = [&](const std::string& code, const std::string& quantity) {
    term_.Key(keys::kF6).Type(code).Key(keys::kEnter).Type("gift wrap").Key(keys::kEnter);
    term_.Key(keys::kEnter).Type(quantity).Key(keys::kEnter).Type("1.25").Key(keys::kEnter);
  };
  StartSales();
  non_stock("102", "2");
  non_stock("555", "1");
  non_stock("", "3");
  term_.Snap();
  Save(false);
  LeaveAndQuit();
  RunPos();
  EXPECT_EQ(term_.snapshots()[0].TextAt(6, 2, 75),
            "102        GIFT WRAP                                  2     1.25       2.50");
  // Eleven blanks and then the G of GIFT WRAP: the line is in the sale although its code is blank,
  // so the untouched record 3 is not due to a refused line.
  EXPECT_EQ(term_.snapshots()[0].TextAt(8, 2, 12), "           G");
  EXPECT_EQ(ItemField(2, "ONHAND"), 2);
  // The price typed on the sale is booked, 1.25, not the item's own unit price of 2.00.
  EXPECT_EQ(ItemField(2, "PRICE1"), 1.25);
  EXPECT_EQ(ItemField(2, "YTD1"), 2);
  EXPECT_EQ(ItemField(1, "ONHAND"), 10);
  EXPECT_EQ(ItemField(3, "ONHAND"), 8);
  EXPECT_EQ(ItemField(3, "YTDTOTAL"), 0);
}

TEST_F(SaleEntryTest, TheLineLimitIs28WithTheClientDatabaseAnd32Without) {
  for (bool client : {true, false}) {
    SCOPED_TRACE(client ? "client database on" : "off");
    // A new shop for each round puts the stock back to 100, so the count at the end depends on
    // this round alone: 72 after 28 lines, 68 after 32.
    MakeShop({"SL1"}, {{{"PLU", Text("101")}, {"UNITPRICE", Num(1)}, {"ONHAND", Num(100)}}});
    SetLocation({{"PRTYPE", Num(4)}, {"CDATA", Value::Logical(client)}});
    const int most = client ? 28 : 32;
    size_t snap = term_.snapshots().size();
    StartSales();
    term_.Key(keys::kF4);
    for (int i = 0; i < most; ++i) term_.Type("101").Key(keys::kEnter).Key(keys::kEnter);
    // No Escape follows the last line. Once the limit is reached the message comes up by itself,
    // and its Enter also ends the adding; F6 then meets the same message from the form.
    term_.Snap().Key(keys::kEnter);  // the limit's message ends the adding
    term_.Key(keys::kF6).Snap().Key(keys::kEnter);
    Save(false);
    LeaveAndQuit();
    RunPos();
    for (size_t s : {snap, snap + 1}) {
      EXPECT_TRUE(SnapHas(s, "No More Items Can Be Added To"));
      EXPECT_TRUE(SnapHas(s, "This Invoice. Please Continue"));
      EXPECT_TRUE(SnapHas(s, "Sale On A New Invoice."));
    }
    EXPECT_EQ(ItemField(1, "ONHAND"), 100 - most);
  }
}

TEST_F(SaleEntryTest, TheTaxableQuestionIsAskedOnlyWhileATaxIsApplied) {
  struct Case {
    const char* selection;
    bool asked;
  } cases[] = {{"34  ", false}, {"2   ", true}};
  // The item is taxable in both rounds, so a missing question and a missing T come from the
  // selection alone: "34  " holds no tax, "2   " holds the second one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    MakeShop({"SL1"},
             {{{"PLU", Text("101")}, {"UNITPRICE", Num(1.5)}, {"TAXABLE", Value::Logical(true)}}});
    SetLocation(
        {{"PRTYPE", Num(4)}, {"OPTIONAL", Value::Logical(true)}, {"TC", Text(c.selection)}});
    size_t snap = term_.snapshots().size();
    StartSales();
    // The first snapshot is taken while the quantity is being asked. Row 13 of the box then starts
    // with the taxable question or, when that is left out, with the retail price.
    term_.Key(keys::kF4).Type("101").Key(keys::kEnter).Snap().Key(keys::kEnter);
    term_.Key(keys::kEscape).Snap();
    term_.Key(keys::kF10).Key(keys::kEnter).Key(keys::kEscape);  // the sale dropped
    RunPos();
    EXPECT_EQ(term_.snapshots()[snap].TextAt(13, 22, 14),
              c.asked ? "Taxable......:" : "Retail Price :");
    EXPECT_EQ(term_.snapshots()[snap + 1].TextAt(6, 66, 2), c.asked ? " T" : "  ");
  }
}

TEST_F(SaleEntryTest, ALineOfAMillionOrMoreIsRefused) {
  NoPrintout();
  StartSales();
  term_.Key(keys::kF6).Type("X").Key(keys::kEnter).Type("BOAT").Key(keys::kEnter);
  // 200 pieces at 5000 make exactly 1,000,000, the smallest total that is refused.
  term_.Key(keys::kEnter).Type("200").Key(keys::kEnter).Type("5000").Key(keys::kEnter);
  term_.Snap().Key(keys::kEnter);
  term_.Key(keys::kF6).Type("X").Key(keys::kEnter).Key(keys::kEnter);  // no name
  term_.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter);
  term_.Snap().Key(keys::kEnter);
  // F9 finding nothing to save shows that neither refused item left a line. It is also why
  // LeaveAndQuit can follow without an answer to a leaving question.
  term_.Key(keys::kF9).Snap().Key(keys::kEnter);
  LeaveAndQuit();
  RunPos();
  EXPECT_TRUE(SnapHas(0, "Holy Smokes! - That Comes To"));
  EXPECT_TRUE(SnapHas(0, "I Cannot Believe Its For Real."));
  EXPECT_TRUE(SnapHas(1, "You Must Give The Product A Name."));
  EXPECT_TRUE(SnapHas(2, "There Is Nothing To Save."));
}

// Escape on an empty sale starts a new one at once; with lines it asks, and
// No keeps the sale. F10 with lines asks too.
TEST_F(SaleEntryTest, CancellingAndLeavingASale) {
  NoPrintout();
  StartSales();
  term_.Key(keys::kEscape).Snap();
  AddItems({{"101", ""}});
  // The question opens on Yes, so Right moves to No. Snapshot 2, taken at the next question, still
  // shows the item and so proves that this No kept the sale.
  term_.Key(keys::kEscape).Snap().Nav(keys::kRight).Key(keys::kEnter);  // No
  term_.Key(keys::kF10).Snap().Nav(keys::kRight).Key(keys::kEnter);     // No
  term_.Key(keys::kEscape).Key(keys::kEnter).Snap();                    // Yes
  LeaveAndQuit();
  RunPos();
  EXPECT_FALSE(SnapHas(0, "Are You Sure"));
  EXPECT_TRUE(SnapHas(1, "Are You Sure You Wish To Cancel This Sale ?"));
  EXPECT_TRUE(SnapHas(2, " Exit Without Completing This Sale ? "));
  EXPECT_TRUE(SnapHas(2, "BLUE WIDGET"));
  EXPECT_FALSE(SnapHas(3, "BLUE WIDGET"));
  EXPECT_EQ(ItemField(1, "ONHAND"), 10);
}

TEST_F(SaleEntryTest, F10StoresTheInvoiceNumberAndTheSelection) {
  SetLocation({{"OPTIONAL", Value::Logical(true)}, {"TC", Text("12")}, {"INVOICE", Num(77)}});
  StartSales();
  // "01" is refused because 0 cannot stand with others. The field is cleared but stays open, so
  // the "0" typed next is taken as a new answer.
  term_.Key('t').Snap().Type("01").Key(keys::kEnter).Snap().Type("0").Key(keys::kEnter);
  LeaveAndQuit();
  RunPos();
  EXPECT_EQ(term_.snapshots()[0].TextAt(9, 12, 47),
            "0: None     - DO NOT APPLY ANY TAXES OR CHARGES");
  EXPECT_EQ(term_.snapshots()[0].TextAt(10, 12, 24), "1: Tax 1    - NOT SET UP");
  EXPECT_EQ(term_.snapshots()[1].TextAt(15, 12, 4), "    ");  // "01" refused and cleared
  // The selection is stored padded to four characters. The invoice number stays 77 because no sale
  // was saved.
  EXPECT_EQ(LocationField("TC").text(), "0   ");
  EXPECT_EQ(LocationField("INVOICE").number(), 77);
}

TEST_F(SaleEntryTest, TaxesThatAreNotOptionalCannotBeChosen) {
  StartSales();
  // No setting is written, so OPTIONAL keeps its start value, and T brings a message instead of
  // the list. The capital letter works like the small one.
  term_.Key('T').Snap().Key(keys::kEnter);
  LeaveAndQuit();
  RunPos();
  EXPECT_TRUE(SnapHas(0, "Taxes And Charges Are Not Optional"));
}

TEST_F(SaleEntryTest, SellerAccountAndMethodOfPaymentOnTheHeaderRow) {
  StartSales();
  term_.Key('S').Type("jo smith").Key(keys::kEnter);
  term_.Key('A').Type("ac-12").Key(keys::kEnter);
  // The methods form a ring: Up from Cash, the first, gives On Account, the last. Eight Downs from
  // there go once round and end on On Account again.
  term_.Nav(keys::kUp).Snap();
  for (int i = 0; i < 8; ++i) term_.Nav(keys::kDown);
  term_.Snap();
  LeaveAndQuit();
  RunPos();
  // The seller gets a capital first letter only, while the account number is put wholly in
  // capitals.
  EXPECT_EQ(term_.snapshots()[0].TextAt(3, 10, 10), "Jo smith  ");
  EXPECT_EQ(term_.snapshots()[0].TextAt(3, 28, 11), "On Account ");
  EXPECT_EQ(term_.snapshots()[0].TextAt(3, 54, 24), "AC-12" + std::string(19, ' '));
  EXPECT_EQ(term_.snapshots()[1].TextAt(3, 28, 11), "On Account ");
}

TEST_F(SaleEntryTest, WithPrintType4EverySaleIsSavedWithoutAQuestion) {
  NoPrintout();
  StartSales();
  for (int i = 0; i < 3; ++i) {
    AddItems({{"102", ""}});
    Save(false);
  }
  LeaveAndQuit();
  RunPos();
  EXPECT_EQ(ItemField(2, "ONHAND"), 1);
  // Three saves take the number from 1001 to 1004, and the three single pieces bring 102 from 4 to
  // 1 on hand.
  EXPECT_EQ(LocationField("INVOICE").number(), 1004);
  EXPECT_EQ(PrintedBytes(), "");
}

// An invoice printed with F7 saves without a question; the next sale asks
// again, and No keeps it open.
TEST_F(SaleEntryTest, APrintedInvoiceSavesWithoutAQuestionAndTheNextOneAsks) {
  StartSales();
  AddItems({{"101", ""}});
  // 1.00 tendered on a sale of 1.50 gives a change of -0.50; too little money does not stop the
  // invoice from printing.
  term_.Key(keys::kF7).Type("1").Key(keys::kEnter).Snap().Key(keys::kEnter);
  Save(false);
  AddItems({{"102", ""}});
  term_.Key(keys::kF9).Snap().Nav(keys::kRight).Key(keys::kEnter);  // No
  term_.Snap().Key(keys::kEnter);
  term_.Key(keys::kF10).Key(keys::kEnter);  // dropped
  term_.Key(keys::kEscape);
  RunPos();
  EXPECT_TRUE(SnapHas(0, "Change..: -0.50"));
  EXPECT_TRUE(SnapHas(1, " Save This Sale Without Printing The Invoice ?"));
  EXPECT_TRUE(SnapHas(2, "Use The F7 Key To Total The Sale"));
  EXPECT_TRUE(SnapHas(2, "And Print The Invoice."));
  EXPECT_EQ(ItemField(1, "ONHAND"), 9);
  EXPECT_EQ(ItemField(2, "ONHAND"), 4);
  // Only the first of the two sales was saved, so the number moved on by one and item 102 keeps
  // its 4 pieces.
  EXPECT_EQ(LocationField("INVOICE").number(), 1002);
  EXPECT_NE(PrintedBytes().find("INV# 1001"), std::string::npos);
}

// A printed invoice shows the sale as it was: a line added or deleted, the
// taxes chosen again, or the method of payment, seller, account or client
// changed after it makes the save ask again.
TEST_F(SaleEntryTest, ASaleChangedAfterItsInvoiceWasPrintedAsksAgain) {
  SetLocation(
      {{"OPTIONAL", Value::Logical(true)}, {"TC", Text("1")}, {"CDATA", Value::Logical(true)}});
  struct Case {
    const char* name;
    // Each change only queues keys, so it has to be called between the F7 that prints and the F9
    // that saves.
    std::function<void()> change;
  } cases[] = {
      {"a line added",
       [&] {
         AddItems({{"102", ""}});
       }},
      {"a line deleted", [&] { term_.Key(keys::kF5).Key(keys::kF4).Key(keys::kF10); }},
      {"the taxes", [&] { term_.Key('t').Type("0").Key(keys::kEnter); }},
      {"the method of payment", [&] { term_.Nav(keys::kDown); }},
      {"the seller", [&] { term_.Key('s').Type("Ann").Key(keys::kEnter); }},
      {"the account", [&] { term_.Key('a').Type("A1").Key(keys::kEnter); }},
      {"the client", [&] { term_.Key(keys::kF2).Type("Jo").Key(keys::kF10); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t snap = term_.snapshots().size();
    StartSales();
    // Two lines, so that the case which deletes one still has something to save; on an empty sale
    // F9 would give a message instead of the question.
    AddItems({{"101", ""}, {"101", ""}});
    term_.Key(keys::kF7).Key(keys::kEnter).Key(keys::kEnter);  // printed
    c.change();
    // Right and Enter answer No, and the last Enter closes the advice to use F7. As nothing is
    // saved, the cases can share one shop with 10 pieces on hand.
    term_.Key(keys::kF9).Snap().Nav(keys::kRight).Key(keys::kEnter).Key(keys::kEnter);  // No
    term_.Key(keys::kF10).Key(keys::kEnter).Key(keys::kEscape);
    RunPos();
    EXPECT_TRUE(SnapHas(snap, " Save This Sale Without Printing The Invoice ?"));
    EXPECT_EQ(ItemField(1, "ONHAND"), 10);
  }
}

TEST_F(SaleEntryTest, ALevel1UserSavesNothing) {
  NoPrintout();
  StartSales();
  AddItems({{"101", ""}});
  term_.Key('a').Type("x1").Key(keys::kEnter);
  // The Enter closes the warning. What follows is a half reset: the account number is gone but the
  // lines remain, which is why F10 below needs a Yes before Escape can quit.
  term_.Key(keys::kF9).Snap().Key(keys::kEnter).Snap();
  term_.Key(keys::kF10).Key(keys::kEnter).Key(keys::kEscape);
  RunPos(1);
  EXPECT_TRUE(SnapHas(0, "Your Access Level Is 1"));
  EXPECT_TRUE(SnapHas(0, "No Sale WIll Be Saved"));
  EXPECT_TRUE(SnapHas(1, "BLUE WIDGET"));  // the lines stay in the sale
  EXPECT_EQ(term_.snapshots()[1].TextAt(3, 54, 2), "  ");
  EXPECT_EQ(ItemField(1, "ONHAND"), 10);
  EXPECT_EQ(LocationField("INVOICE").number(), 1001);
}

TEST_F(SaleEntryTest, F5DeletesTheLineAtTheCursorAndNoOtherKeyChangesALine) {
  NoPrintout();
  StartSales();
  AddItems({{"101", "1"}, {"102", "2"}, {"101", "3"}});
  // The cursor starts on the last line, so one Up puts it on the second. F4 removes that line at
  // once on the screen, but only F10 makes it final; Escape brings it back.
  term_.Key(keys::kF5).Snap();
  term_.Key(keys::kBackspace).Type("9x").Key(keys::kEnter).Key(keys::kCtrlY).Snap();
  term_.Nav(keys::kUp).Key(keys::kF4).Snap();
  term_.Key(keys::kEscape).Snap();  // Escape drops the deletion
  term_.Key(keys::kF5).Nav(keys::kUp).Key(keys::kF4).Key(keys::kF10).Snap();
  Save(false);
  LeaveAndQuit();
  RunPos();
  EXPECT_EQ(term_.snapshots()[0].TextAt(24, 0, 48),
            " F1 Help    F4 Delete Item At Cursor    F10 Exit");
  EXPECT_EQ(term_.snapshots()[0].TextAt(24, 52, 3), "↓ ↑");
  EXPECT_EQ(SnapRow(1, 8), SnapRow(0, 8));
  EXPECT_EQ(SnapRow(1, 7), SnapRow(0, 7));
  EXPECT_EQ(term_.snapshots()[2].TextAt(7, 2, 3), "101");  // the second line went
  EXPECT_EQ(term_.snapshots()[3].TextAt(7, 2, 3), "102");
  EXPECT_EQ(term_.snapshots()[4].TextAt(7, 2, 3), "101");
  EXPECT_EQ(term_.snapshots()[4].TextAt(8, 2, 3), "   ");
  // The lines left are 101 with 1 and 101 with 3, so 10 - 4 = 6; the deleted 102 keeps its 4.
  EXPECT_EQ(ItemField(1, "ONHAND"), 6);
  EXPECT_EQ(ItemField(2, "ONHAND"), 4);
}

TEST_F(SaleEntryTest, F1ShowsTheKeysInTwoBoxes) {
  // The two settings shape the second box: CDATA brings in the F2 line, and print type 2 makes F7
  // speak of a sales slip.
  SetLocation({{"CDATA", Value::Logical(true)}, {"PRTYPE", Num(2)}});
  StartSales();
  term_.Key(keys::kF1).Snap().Key(keys::kEnter).Snap().Key(keys::kEnter);
  LeaveAndQuit();
  RunPos();
  EXPECT_TRUE(SnapHas(0, "> Press A to enter an account number."));
  EXPECT_TRUE(SnapHas(0, "> Press Down/Up Arrows to change MOP (method of payment)."));
  EXPECT_TRUE(SnapHas(1, "> Press F2 to enter the clients name and address."));
  EXPECT_TRUE(SnapHas(1, "> Press F7 to total the sale and print the sales slip."));
  EXPECT_TRUE(SnapHas(1, "> Press F10 to return to the main menu."));
}

TEST_F(SaleEntryTest, TheDayTotalsView) {
  SetLocation({{"PRTYPE", Num(4)}, {"TAX1NAME", Text("gst")}, {"TAX1", Num(5)}});
  StartSales();
  AddItems({{"101", "2"}});
  Save(false);
  term_.Nav(keys::kDown);
  AddItems({{"102", ""}});
  Save(false);
  term_.Key('r').Snap().Key(keys::kEnter);
  LeaveAndQuit();
  RunPos();
  auto at = [&](int row) { return term_.snapshots()[0].TextAt(row, 20, 35); };
  EXPECT_EQ(term_.snapshots()[0].TextAt(4, 38, 3), "SL1");
  EXPECT_EQ(term_.snapshots()[0].TextAt(5, 27, 26), "December 20, 2026 at 09:00");
  EXPECT_EQ(at(6), "SALES                -         5.00");
  EXPECT_EQ(at(7), "CHARGE 1 NOT IN USE                ");
  // Only item 101 is taxable: 5 % of 2 x 1.50 is 0.15, so cash is 3.15. The Visa sale of 102 is
  // untaxed at 2.00, and the two make receipts of 5.15 on sales of 5.00.
  EXPECT_EQ(at(9), "GST                  -         0.15");
  EXPECT_EQ(at(10), "TAX 2 NOT IN USE                   ");
  EXPECT_EQ(at(12), "CASH                 -         3.15");
  EXPECT_EQ(at(13), "VISA                 -         2.00");
  EXPECT_EQ(at(20), "TOTAL RECEIPTS       -         5.15");
}

// With the printer off: the mode says so at its start when the exit totals
// will need it; F7 asks to try again, and No leaves the sale unprinted.
TEST_F(SaleEntryTest, APrinterThatIsNotReady) {
  SetLocation({{"EXITOT", Value::Logical(true)}});
  // The folder does not exist, so the printer file cannot be created, which stands for a printer
  // that is off.
  port_ = dir_.file("no-such-folder/lpt1.prn");
  term_.Snap().Key(keys::kEnter);
  StartSales();
  AddItems({{"101", ""}});
  term_.Key(keys::kF7).Key(keys::kEnter).Key(keys::kEnter);
  term_.Snap().Nav(keys::kRight).Key(keys::kEnter);
  // The sale counts as unprinted after the No above, so F9 asks. With no sale saved, no exit
  // totals are due on leaving and the script needs no answer for them.
  term_.Key(keys::kF9).Snap().Nav(keys::kRight).Key(keys::kEnter).Key(keys::kEnter);
  term_.Key(keys::kF10).Key(keys::kEnter).Key(keys::kEscape);
  RunPos();
  EXPECT_TRUE(SnapHas(0, "Printer Not Ready"));
  EXPECT_TRUE(SnapHas(1, "Printer Not Ready - Do You Want To Try Again?"));
  EXPECT_TRUE(SnapHas(2, " Save This Sale Without Printing The Invoice ?"));
  EXPECT_EQ(ItemField(1, "ONHAND"), 10);
}

TEST_F(SaleEntryTest, SetupNeedsAccessLevel3) {
  term_.Nav(keys::kDown).Key(keys::kEnter).Snap().Key(keys::kEnter).Key(keys::kEscape);
  // Level 2 is the highest that is still refused.
  RunPos(2);
  EXPECT_TRUE(SnapHas(0, "Sorry - You Don't Have The Access Priviledges To Do That"));
}

TEST_F(SaleEntryTest, ADateBeforeTheFirstSalesWeekIsBookedOnItsMonday) {
  NoPrintout();
  // StartSales would confirm today, so the date is typed here, year first: December 20, 2025. The
  // Enter after the snapshot closes the message, and the sale goes on under December 29.
  term_.Key(keys::kEnter).Type("251220").Key(keys::kEnter).Snap().Key(keys::kEnter);
  AddItems({{"102", ""}});
  Save(false);
  LeaveAndQuit();
  RunPos();
  EXPECT_TRUE(SnapHas(0, "Cannot Post Sales Before"));
  EXPECT_TRUE(SnapHas(0, "December 29, 2025"));
  EXPECT_EQ(ItemField(2, "WK1"), 1);
  EXPECT_EQ(ItemField(2, "DECACT"), 1);
  EXPECT_EQ(Records("SL1INV")[1].fields.at("LASTUPD").date(), Date::FromYmd(2025, 12, 29));
}

// Escape at the date prompt leaves the mode; the exit totals of the sales
// saved so far are printed then, as on Quit.
TEST_F(SaleEntryTest, EscapeAtTheDatePrintsTheExitTotalsWhenDue) {
  SetLocation({{"PRTYPE", Num(4)}, {"EXITOT", Value::Logical(true)}});
  StartSales();
  AddItems({{"102", ""}});
  Save(false);
  // F10 returns to the mode menu, Enter picks Point Of Sale again, and Escape then meets the date
  // prompt. Print type 4 prints no invoice, so the figure found below can only come from the exit
  // totals.
  term_.Key(keys::kF10).Key(keys::kEnter).Key(keys::kEscape);
  RunPos();
  EXPECT_NE(PrintedBytes().find(" SALES - 2.00\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tillora::testing
