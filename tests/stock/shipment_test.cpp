// Shipments received: the entries, what they change, the marks and the audit
// trail.
#include <gtest/gtest.h>

#include <filesystem>

#include "screen/console/key.h"
#include "stock_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

const Date kToday = Date::FromYmd(2026, 12, 20);

class ShipmentTest : public StockTest {
 protected:
  void SetUp() override {
    // Items 102 and 103 start marked and 101 does not, so a test can see marks being cleared as
    // well as set. The adjusted costs differ from the wholesale costs, which shows which of the
    // two was stored.
    MakeShop(
        {"SL1"},
        {{{"PLU", Text("101")},
          {"PROD", Text("BLUE WIDGET")},
          {"SIZE", Text("LARGE")},
          {"ONHAND", Num(5)},
          {"ONORDER", Num(12)},
          {"UNITCOST", Num(2.5)},
          {"ADJCOST", Num(2.75)}},
         {{"PLU", Text("102")},
          {"PROD", Text("RED GADGET")},
          {"UNITCOST", Num(4)},
          {"ADJCOST", Num(4.4)},
          {"PRTFLAG", Value::Logical(true)}},
         {{"PLU", Text("103")}, {"PROD", Text("GREEN THING")}, {"PRTFLAG", Value::Logical(true)}}});
  }

  // The questions: an audit trail or not, marks or not.
  void Answer(bool audit, bool mark) { term_.Key(audit ? 'Y' : 'N').Key(mark ? 'Y' : 'N'); }
  // A code, then the quantity: the cursor starts on it, both costs accepted.
  void Receive(const std::string& code, const std::string& quantity) {
    term_.Type(code).Key(keys::kEnter).Type(quantity).Key(keys::kEnter);
  }
};

// Item 101 receives 20 with 5 on hand and 12 on order. On hand becomes 25, and on order stops at 0
// instead of 12 - 20 = -8. Item 102 starts with nothing on hand and ends at 3.
TEST_F(ShipmentTest, AShipmentAddsToOnHandTakesFromOnOrderAndPrintsItsAuditTrail) {
  Answer(true, false);
  term_.Type("101").Key(keys::kEnter);
  term_.Snap();  // the item and its dialog, the cursor on the quantity
  term_.Type("20").Key(keys::kEnter);
  // An adjusted cost typed as 0: the wholesale cost is stored, 0.00 printed.
  term_.Type("102").Key(keys::kEnter).Nav(keys::kUp).Type("0").Key(keys::kEnter);
  // The Enter after the adjusted cost has moved the cursor back down to the quantity, so this is
  // the number received.
  term_.Type("3").Key(keys::kEnter);
  term_.Key(keys::kEnter);  // an empty code ends the entries
  Run("SHIPMENT");

  EXPECT_EQ(SnapRow(0, 19), Centred("   101  BLUE WIDGET  LARGE"));
  EXPECT_TRUE(SnapHas(0, "Wholesale Cost (F1 for Help)"));
  TableRow widget = Item("SL1", 1);
  EXPECT_EQ(widget.fields["ONHAND"].number(), 25);
  EXPECT_EQ(widget.fields["ONORDER"].number(), 0);
  EXPECT_EQ(widget.fields["RECVD"].number(), 20);
  EXPECT_EQ(widget.fields["LASTSHIP"].date(), kToday);
  EXPECT_EQ(widget.fields["LASTUPD"].date(), kToday);
  EXPECT_EQ(widget.fields["UNITCOST"].number(), 2.5);
  EXPECT_EQ(widget.fields["ADJCOST"].number(), 2.75);
  EXPECT_FALSE(widget.fields["PRTFLAG"].logical());
  TableRow gadget = Item("SL1", 2);
  EXPECT_EQ(gadget.fields["ONHAND"].number(), 3);
  EXPECT_EQ(gadget.fields["ADJCOST"].number(), 4);
  EXPECT_TRUE(gadget.fields["PRTFLAG"].logical());  // no marking: marks stay

  Printout printed = Printed();
  ExpectLines(printed.lines, Golden("shipment.txt"));
  EXPECT_TRUE(printed.ejected);
  EXPECT_FALSE(FileExists("TILLORA.JRNL"));
}

TEST_F(ShipmentTest, MarkingClearsEveryMarkAndMarksOnlyTheItemsReceived) {
  struct Case {
    const char* name;
    bool receive;
    std::vector<bool> marks;
  } cases[] = {{"no item entered", false, {false, false, false}},
               {"the first item received", true, {true, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The shop is built again for each case. Otherwise the second case would start with the marks
    // already cleared by the first, and could not show that 102 and 103 lose theirs.
    SetUp();
    Answer(false, true);
    if (c.receive) Receive("101", "1");
    // Escape at the code prompt ends the entries, and the marks are cleared even when nothing was
    // received.
    term_.Key(keys::kEscape);
    Run("SHIPMENT");
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Item("SL1", i + 1).fields["PRTFLAG"].logical(), c.marks[i]);
  }
}

// Neither 0 nor a negative quantity is stored, so -4 does not reduce the stock. The loop needs no
// new shop because each pass must leave the records as they were.
TEST_F(ShipmentTest, AQuantityOfNoneChangesNothingNotEvenATypedCost) {
  for (const char* quantity : {"0", "-4"}) {
    SCOPED_TRACE(quantity);
    Answer(false, false);
    // Up twice goes from the quantity past the adjusted cost to the wholesale cost, where 9 is
    // typed. Enter then moves down one field at a time, so the next line starts by accepting the
    // adjusted cost.
    term_.Type("101").Key(keys::kEnter).Nav(keys::kUp).Nav(keys::kUp).Type("9").Key(keys::kEnter);
    term_.Key(keys::kEnter).Type(quantity).Key(keys::kEnter);
    term_.Type("102").Key(keys::kEnter).Key(keys::kEscape);  // Escape in the dialog
    term_.Key(keys::kEscape);
    Run("SHIPMENT");
    // The typed 9 is dropped with the rest of the entry: costs are stored only together with a
    // quantity above zero.
    EXPECT_EQ(Item("SL1", 1).fields["UNITCOST"].number(), 2.5);
    EXPECT_EQ(Item("SL1", 1).fields["ONHAND"].number(), 5);
    EXPECT_TRUE(Item("SL1", 1).fields["LASTSHIP"].date().IsBlank());
    EXPECT_EQ(Item("SL1", 2).fields["ONHAND"].number(), 0);
  }
}

TEST_F(ShipmentTest, AnUnknownCodeIsSaidWhileTheNextCodeIsTyped) {
  Answer(true, false);
  term_.Type("999").Key(keys::kEnter).Snap().Key(keys::kEscape);
  Run("SHIPMENT");
  // The blanks after the code count when the line is centred. The text is 25 characters long and
  // starts at column 27; without the blanks it would start at column 31.
  EXPECT_EQ(SnapRow(0, 19), Centred("Could Not Find 999       "));
  EXPECT_TRUE(SnapHas(0, "Enter A Product Code (F3 To Find)"));
  EXPECT_EQ(Item("SL1", 1).fields["ONHAND"].number(), 5);
  // Nothing printed: no heading, no eject.
  EXPECT_FALSE(std::filesystem::exists(port_));
}

// A single item gives seven lines, the last being its own row. That row must match the seventh
// golden line, because the shipment test also receives 20 of item 101 first.
TEST_F(ShipmentTest, PrintingToAFileGetsTheTrailWithoutAnEject) {
  Answer(true, false);
  Receive("101", "20");
  term_.Key(keys::kEscape);
  Run("SHIPMENT", "SL1", /*redirect=*/true);
  Printout printed = Printed(redirect_);
  EXPECT_FALSE(printed.ejected);
  ASSERT_EQ(printed.lines.size(), 7u);
  EXPECT_EQ(printed.lines[6], Golden("shipment.txt")[6]);
}

TEST_F(ShipmentTest, APrinterNotReadyAndNoRetryEndsBeforeAnythingChanges) {
  // The folder does not exist, so the port cannot be opened for printing. Set it before Run, which
  // hands port_ to the printer.
  port_ = dir_.file("no-such-folder/lpt1.prn");
  Answer(true, true);
  term_.Snap().Key('N');  // "Printer Not Ready - Do You Want To Try Again?"
  // These keys would raise the stock to 25 if the routine went on after the refusal, so the
  // unchanged 5 shows that it ended.
  Receive("101", "20");
  Run("SHIPMENT");
  EXPECT_TRUE(SnapHas(0, "  Printer Not Ready - Do You Want To Try Again?"));
  EXPECT_EQ(Item("SL1", 1).fields["ONHAND"].number(), 5);
  EXPECT_TRUE(Item("SL1", 2).fields["PRTFLAG"].logical());  // marks not cleared either
}

}  // namespace
}  // namespace tillora::testing
