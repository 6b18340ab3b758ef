// Posting an order to the on-order figures and receiving it into stock: what
// the items and the order lines get, the warnings against doing it twice,
// the printed record, and a stop at any write.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "order_fixture.h"
#include "orders/order_posting.h"
#include "orders/order_receiving.h"
#include "screen/console/key.h"
#include "support/fault_file_system.h"
#include "support/temp_dir.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

constexpr char kOrder[] = "ACME1220.SL1";
// The day the shop's clock must show: the tests compare the dates written by posting and receiving
// with it.
const Date kToday = Date::FromYmd(2026, 12, 20);

// `ordqty` counts packages or pieces as ordered, `pieces` what they come to: Line("101", 1, 12) is
// one package of 12. RECVD starts equal to the pieces ordered, so accepting the receipt screen
// unchanged receives the order in full.
FieldValues Line(const std::string& plu, double ordqty, double pieces) {
  return {{"PLU", Text(plu)},
          {"ORDQTY", Num(ordqty)},
          {"OQITEMS", Num(pieces)},
          {"RECVD", Num(pieces)},
          {"UNITCOST", Num(2)}};
}

// Keys are queued on term_ before Post or Receive, which then run the routine to its end; a test
// checks the tables afterwards. Several runs in one test share the same files and the same list of
// snapshots, so the newest snapshot is the one at size() - 1.
class PostingTest : public OrderTest {
 protected:
  // The items differ in what receiving has to handle: 101 has stock to average costs with, 102 is
  // oversold and already marked, and 103 has an on-order figure that must survive when nothing of
  // it arrives.
  void SetUp() override {
    MakeShop({"SL1"}, {{{"PLU", Text("101")},
                        {"PROD", Text("BLUE WIDGET")},
                        {"SIZE", Text("LARGE")},
                        {"ONHAND", Num(10)},
                        {"ONORDER", Num(5)},
                        {"UNITCOST", Num(2)},
                        {"ADJCOST", Num(2)}},
                       {{"PLU", Text("102")},
                        {"PROD", Text("RED GADGET")},
                        {"ONHAND", Num(-9)},
                        {"UNITCOST", Num(2)},
                        {"PRTFLAG", Value::Logical(true)}},
                       {{"PLU", Text("103")}, {"PROD", Text("GREEN THING")}, {"ONORDER", Num(2)}}});
  }

  void Post() {
    RunWith([](shell::App& app) { orders::XUPD(app, kOrder); });
  }
  void Receive() {
    RunWith([](shell::App& app) { orders::EnterAsShipment(app, kOrder); });
  }
  // The options of the receipt: print, mark, add costs (confirmed with
  // Enter), and the costs to add.
  void Options(bool print, bool mark, bool add, const std::string& costs) {
    // The question about the costs comes whatever the answer to `add` was, so `costs` is typed in
    // each case, "0" where none are meant.
    for (bool yes : {print, mark, add}) term_.Key(yes ? 'Y' : 'N').Key(keys::kEnter);
    term_.Type(costs).Key(keys::kEnter);
  }
};

// The order names 101 twice, and both lines count. 102 has no pieces, so its item gets neither
// quantity nor date, and 999 is in no inventory and must not stop the posting. All four lines are
// dated all the same, since WASREAD is what marks the order as posted.
TEST_F(PostingTest, PostingAddsThePiecesOrderedToOnOrderAndDatesEveryLine) {
  WriteOrder(kOrder, {Line("101", 1, 12), Line("102", 0, 0), Line("999", 2, 4), Line("101", 1, 3)});
  term_.Snap().Key('Y');
  Post();
  EXPECT_TRUE(SnapHas(0, "  Updating SL1 On-Order Figures - Do You Want To Proceed ?"));
  EXPECT_EQ(ItemNumber(1, "ONORDER"), 20);  // 5 + 12 + 3
  EXPECT_EQ(Item(1).fields["ORDATE"].date(), kToday);
  EXPECT_EQ(ItemNumber(2, "ONORDER"), 0);
  EXPECT_TRUE(Item(2).fields["ORDATE"].date().IsBlank());
  for (const TableRow& line : Records(kOrder)) EXPECT_EQ(line.fields.at("WASREAD").date(), kToday);
  // The journal must be gone once the posting is complete.
  EXPECT_FALSE(FileExists("TILLORA.JRNL"));
}

TEST_F(PostingTest, PostingAgainWarnsFirst) {
  WriteOrder(kOrder, {Line("101", 1, 12)});
  term_.Key('Y');
  Post();
  // Escape has to count as No. int{'N'} gives both list elements the same type, which the braced
  // list needs.
  for (int answer : {int{'N'}, keys::kEscape}) {
    term_.Snap().Key(answer);
    Post();
    EXPECT_TRUE(SnapHas(term_.snapshots().size() - 1,
                        "  WARNING! - SL1 INVENTORY ALREADY UPDATED - DO IT AGAIN ?"));
    EXPECT_EQ(ItemNumber(1, "ONORDER"), 17);
  }
  // The first Y answers the warning, the second the usual question whether to proceed: 17 + 12 =
  // 29.
  term_.Key('Y').Key('Y');  // posted a second time, as asked
  Post();
  EXPECT_EQ(ItemNumber(1, "ONORDER"), 29);
}

TEST_F(PostingTest, NoToProceedPostsNothing) {
  WriteOrder(kOrder, {Line("101", 1, 12)});
  term_.Key('N');
  Post();
  EXPECT_EQ(ItemNumber(1, "ONORDER"), 5);
  EXPECT_TRUE(Records(kOrder)[0].fields["WASREAD"].date().IsBlank());
}

// The added 10.00 is spread over the 20 pieces received, 10 of 101 and 10 of 102, which is 0.50 a
// piece; 103 has none and takes no share.
TEST_F(PostingTest, ReceivingWithCostsAveragesTheLandedCostAndPrintsTheRecord) {
  WriteOrder(kOrder, {Line("101", 1, 10), Line("103", 0, 0), Line("102", 10, 10)});
  term_.Idle().Snap().Key(keys::kF10);  // the received quantities, as ordered
  term_.Key('Y');                       // "Record Shipment In Master Inventory ?"
  Options(true, false, true, "10");
  Receive();
  // Only the lines with an order quantity, in code order.
  EXPECT_NE(SnapRow(0, 5).find("101"), std::string::npos);
  EXPECT_NE(SnapRow(0, 6).find("102"), std::string::npos);
  EXPECT_EQ(SnapRow(0, 7).find("103"), std::string::npos);
  EXPECT_TRUE(SnapHas(0, " Only The Numbers In The First Column Can Be Changed "));

  // 10 on hand at 2.00, 10 received at 2.00 + 10.00 / 20 pieces.
  TableRow widget = Item(1);
  // Old and new stock weighed by pieces: (10 x 2.00 + 10 x 2.50) / 20 = 2.25, a value a double
  // holds exactly.
  EXPECT_EQ(widget.fields["ADJCOST"].number(), 2.25);
  EXPECT_EQ(widget.fields["ONHAND"].number(), 20);
  EXPECT_EQ(widget.fields["ONORDER"].number(), 0);  // 5 - 10, not below 0
  EXPECT_EQ(widget.fields["RECVD"].number(), 10);
  EXPECT_EQ(widget.fields["LASTSHIP"].date(), kToday);
  EXPECT_EQ(widget.fields["LASTUPD"].date(), kToday);
  // 9 sold before they came: no stock to average with, 2.00 + 0.50.
  TableRow gadget = Item(2);
  EXPECT_EQ(gadget.fields["ADJCOST"].number(), 2.5);
  EXPECT_EQ(gadget.fields["ONHAND"].number(), 1);
  EXPECT_TRUE(gadget.fields["PRTFLAG"].logical());  // not marking: the mark stays
  EXPECT_EQ(ItemNumber(3, "ONHAND"), 0);
  EXPECT_EQ(ItemNumber(3, "ONORDER"), 2);
  // The line of 103 is dated too, though nothing of it was received: the date stands for the whole
  // order.
  for (const TableRow& line : Records(kOrder)) EXPECT_EQ(line.fields.at("SREAD").date(), kToday);

  Printout printed = Printed();
  ExpectLines(printed.lines, Golden("received.txt"));
  EXPECT_EQ(printed.ejects, 1);
}

// The typed 7 replaces the 10 in RECVD, and everything after follows it: the line costs 7 x 2.00 =
// 14 and the stock becomes 10 + 7 = 17.
TEST_F(PostingTest, AQuantityReceivedIsTypedOverTheOrderedOne) {
  WriteOrder(kOrder, {Line("101", 1, 10)});
  term_.Type("7").Key(keys::kEnter).Key(keys::kF10).Key('Y');
  Options(false, true, false, "0");
  Receive();
  EXPECT_EQ(Records(kOrder)[0].fields["RECVD"].number(), 7);
  EXPECT_EQ(Records(kOrder)[0].fields["ORDERCOST"].number(), 14);
  EXPECT_EQ(ItemNumber(1, "ONHAND"), 17);
  EXPECT_EQ(ItemNumber(1, "ADJCOST"), 2);  // no costs added
  // Marking clears every mark and marks the items received.
  EXPECT_TRUE(Item(1).fields["PRTFLAG"].logical());
  EXPECT_FALSE(Item(2).fields["PRTFLAG"].logical());
  EXPECT_EQ(ReadFileBytes(port_), "");  // no record asked for
}

TEST_F(PostingTest, AnUnknownCodeIsPrintedWithoutItsNameAndBooksNothing) {
  WriteOrder(kOrder, {Line("999", 1, 4)});
  term_.Key(keys::kF10).Key('Y');
  Options(true, false, false, "0");
  Receive();
  Printout printed = Printed();
  ASSERT_GE(printed.lines.size(), 7u);
  EXPECT_EQ(printed.lines[6], std::string(52, ' ') + "     4");
  EXPECT_EQ(Records(kOrder)[0].fields["SREAD"].date(), kToday);
}

// 103 stands first in the file with no quantity. The warning must come nevertheless, and it comes
// after the question about recording the shipment, hence the Y before the snapshot. Answering N
// leaves the stock at 20.
TEST_F(PostingTest, ReceivingAgainWarnsFirstAlsoWhenTheFirstLineWasNotReceived) {
  WriteOrder(kOrder, {Line("103", 0, 0), Line("101", 1, 10)});
  term_.Key(keys::kF10).Key('Y');
  Options(false, false, false, "0");
  Receive();
  EXPECT_EQ(ItemNumber(1, "ONHAND"), 20);
  term_.Key(keys::kF10).Key('Y').Snap().Key('N');
  Receive();
  EXPECT_TRUE(SnapHas(term_.snapshots().size() - 1,
                      "  THAT SHIPMENT ALREADY RECORDED IN INVENTORY - DO IT AGAIN ?"));
  EXPECT_EQ(ItemNumber(1, "ONHAND"), 20);
}

TEST_F(PostingTest, AddedCostsOfNoneStillAverageTheAdjustedCost) {
  // ADJCOST 1.00 is raised to the unit cost 2.00 first; 10 at 2.00 and 10
  // more at 2.00 average to 2.00, which is not above the unit cost.
  {
    // In a scope of its own, so that SL1INV is closed before the program opens it. Without raising
    // ADJCOST first, the average would be (10 x 1.00 + 10 x 2.00) / 20 = 1.50.
    db::Workspace ws(*fs_, clock_);
    db::WorkArea& inv = ws.Select(1);
    ASSERT_TRUE(inv.Use("SL1INV").ok());
    ASSERT_TRUE(inv.Put("ADJCOST", Num(1)).ok());
    ASSERT_TRUE(inv.Close().ok());
  }
  WriteOrder(kOrder, {Line("101", 1, 10)});
  term_.Key(keys::kF10).Key('Y');
  Options(false, false, true, "0");
  Receive();
  EXPECT_EQ(ItemNumber(1, "ADJCOST"), 2);
  EXPECT_EQ(ItemNumber(1, "ONHAND"), 20);
}

TEST_F(PostingTest, APrinterNotReadyAndNoRetryEndsBeforeAnythingIsBooked) {
  // A file in a folder that does not exist cannot be opened, which stands for a printer that is
  // not ready. It has to be set before RunWith, which hands port_ to the program.
  port_ = dir_.file("no-such-folder/lpt1.prn");
  WriteOrder(kOrder, {Line("101", 1, 10)});
  term_.Key(keys::kF10).Key('Y');
  Options(true, true, false, "0");
  term_.Snap().Key('N');
  // Starts at the other outcome, so that kLeave below can only come from the call.
  orders::AfterReceiving after = orders::AfterReceiving::kSubmenu;
  RunWith([&](shell::App& app) { after = orders::EnterAsShipment(app, kOrder); });
  EXPECT_EQ(after, orders::AfterReceiving::kLeave);
  EXPECT_TRUE(
      SnapHas(term_.snapshots().size() - 1, "  Printer Not Ready - Do You Want To Try Again ?"));
  EXPECT_EQ(ItemNumber(1, "ONHAND"), 10);
  EXPECT_TRUE(Item(2).fields["PRTFLAG"].logical());  // marks not cleared either
  EXPECT_TRUE(Records(kOrder)[0].fields["SREAD"].date().IsBlank());
}

}  // namespace
}  // namespace tillora::testing
