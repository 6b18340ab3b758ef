// Printing an order, its summary, and the lines each shows.
#include <gtest/gtest.h>

#include "order_fixture.h"
#include "orders/order_printout.h"
#include "orders/order_summary.h"
#include "screen/console/key.h"
#include "screen/text_utils.h"
#include "support/temp_dir.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

constexpr char kOrder[] = "ALL-1220.SL1";

// OQITEMS, RECVD and ORDERCOST are derived as for a real line: 2 packages of 12 at 1.50 are 24
// pieces and 36.00, while a `pkg` of 0 means `ordqty` is already in pieces.
FieldValues Line(const std::string& supplier, const std::string& cls, const std::string& plu,
                 const std::string& prod, const std::string& size, double pkg, double ordqty,
                 double unit_cost) {
  const double pieces = pkg > 0 ? pkg * ordqty : ordqty;
  return {{"SUPPLIER", Text(supplier)},
          {"CLASS", Text(cls)},
          {"PLU", Text(plu)},
          {"PROD", Text(prod)},
          {"SIZE", Text(size)},
          {"PKG", Num(pkg)},
          {"ORDQTY", Num(ordqty)},
          {"OQITEMS", Num(pieces)},
          {"RECVD", Num(pieces)},
          {"UNITCOST", Num(unit_cost)},
          {"ORDERCOST", Num(pieces * unit_cost)}};
}

class PrintingTest : public OrderTest {
 protected:
  // The lines cover packages, single pieces, a line with no quantity (102) and one with neither
  // supplier nor class (104). Their costs of 36, 0, 15 and 2 add up to 53.00, from which the
  // summary tests get their totals.
  void SetUp() override {
    MakeShop({"SL1"}, 1);
    WriteOrder(kOrder, {Line("ACME", "TOOLS", "101", "HAMMER", "5#", 12, 2, 1.5),
                        Line("ACME", "TOOLS", "102", "SAW", "", 0, 0, 4),
                        Line("ACME", "PAINT", "103", "BLUE PAINT", "1L", 0, 3, 5),
                        Line("", "", "104", "STRING", "", 0, 1, 2)});
  }

  // ORPRINT's questions: trial or final, by class, the header (edited: F10).
  void Print(bool trial, bool by_class, bool header) {
    // The keys must be queued in the order ORPRINT asks. The header editor opens only after a Y,
    // so F10 is sent only then; otherwise it would be taken as the answer to the next prompt.
    term_.Key(trial ? 'T' : 'F').Key(by_class ? 'Y' : 'N');
    term_.Key(header ? 'Y' : 'N');
    if (header) term_.Key(keys::kF10);
    term_.Key(keys::kEnter);  // "Please Set Printer To Compressed Print"
    RunWith([](shell::App& app) { orders::ORPRINT(app, kOrder); });
  }
};

TEST_F(PrintingTest, ATrialOrderByClassWithItsHeaderAndWeight) {
  // The header has an empty line in the middle and no line end after its last line; both must come
  // through to the printout.
  WriteFileBytes(dir_.file("SL1PO.HDR"), "SHIP BY TRUCK\r\n\r\nCALL BEFORE DELIVERY");
  Print(true, true, true);
  Printout printed = Printed();
  ExpectLines(printed.lines, Golden("trial_by_class.txt"));
  EXPECT_EQ(printed.ejects, 2);
}

}  // namespace
}  // namespace tillora::testing

namespace tillora::testing {
namespace {

TEST_F(PrintingTest, AFinalOrderLeavesOutTheLinesWithoutAQuantity) {
  AppendLinesTo(kOrder, {Line("ZED", "TOOLS", "105", "NAIL", "", 0, 0, 1)});
  Print(false, false, false);
  Printout printed = Printed();
  ExpectLines(printed.lines, Golden("final.txt"));
  EXPECT_EQ(printed.ejects, 3);
}

TEST_F(PrintingTest, EscapeCancelsThePrintout) {
  // Typed out here because Print runs the routine at once: the Escape has to be waiting behind the
  // other keys when the printing starts.
  term_.Key('T').Key('N').Key('N').Key(keys::kEnter).Key(keys::kEscape);
  RunWith([](shell::App& app) { orders::ORPRINT(app, kOrder); });
  Printout printed = Printed();
  ExpectLines(printed.lines, {"", "", "", "PRINTING CANCELLED BY THE USER", "<FF>"});
}

TEST_F(PrintingTest, EscapeAtAQuestionOrInTheHeaderPrintsNothing) {
  // Each script gets one step further before Escape: at trial or final, at by class, at the header
  // question, and inside the header editor. The trace shows the script's length, which tells them
  // apart.
  const std::vector<std::vector<int>> scripts = {{keys::kEscape},
                                                 {'T', keys::kEscape},
                                                 {'T', 'N', keys::kEscape},
                                                 {'T', 'N', 'Y', keys::kEscape}};
  for (const std::vector<int>& keys : scripts) {
    SCOPED_TRACE(keys.size());
    for (int k : keys) term_.Key(k);
    RunWith([](shell::App& app) { orders::ORPRINT(app, kOrder); });
    // The runs share one printer file, so anything printed by an earlier script would show here as
    // well.
    EXPECT_EQ(ReadFileBytes(port_), "");
  }
}

// No SL1PO.HDR exists at first, so the editor starts without a text. F10 saves what was typed,
// with no line end added, and the same printout already carries it on its second line.
TEST_F(PrintingTest, AHeaderTypedIsKeptForTheNextPrintout) {
  term_.Key('T').Key('N').Key('Y').Type("FRAGILE").Key(keys::kF10).Key(keys::kEnter);
  RunWith([](shell::App& app) { orders::ORPRINT(app, kOrder); });
  EXPECT_EQ(ReadFileBytes(dir_.file("SL1PO.HDR")), "FRAGILE");
  EXPECT_EQ(Printed().lines.at(1), "FRAGILE");
}

}  // namespace
}  // namespace tillora::testing

namespace tillora::testing {
namespace {

TEST_F(PrintingTest, TheSummaryByClassOnScreenAndOnPaper) {
  term_.Key('Y').Snap().Key(keys::kEnter);  // a hard copy; the key after the summary
  RunWith([](shell::App& app) { orders::ORSTATS(app, kOrder); });
  Printout printed = Printed();
  ExpectLines(printed.lines, Golden("summary.txt"));
  EXPECT_EQ(printed.ejects, 1);
  // The screen shows the same lines from row 1, then the prompt.
  for (size_t i = 1; i < printed.lines.size() - 1; ++i) {
    EXPECT_EQ(ui::ALLTRIM(SnapRow(0, static_cast<int>(i))), ui::ALLTRIM(printed.lines[i]));
  }
  EXPECT_EQ(SnapRow(0, 10).substr(0, 37), "         Press Any Key To Continue...");
}

// 2 x 1.50 + 1 x 4.00 = 7.00. Three lines are in the file but the count is 2: the one without a
// quantity is left out. With no class on any line, the single row carries 100 percent and the row
// under it is blank.
TEST_F(PrintingTest, ASummaryOfUnclassifiedItemsHasOneLine) {
  WriteOrder(kOrder,
             {Line("ACME", "", "101", "HAMMER", "", 0, 2, 1.5),
              Line("", "", "102", "SAW", "", 0, 1, 4), Line("", "", "103", "AWL", "", 0, 0, 9)});
  term_.Key('Y').Snap().Key(keys::kEnter);
  RunWith([](shell::App& app) { orders::ORSTATS(app, kOrder); });
  EXPECT_EQ(SnapRow(0, 2).substr(0, 35), "         Total Order Cost - 7.00   ");
  EXPECT_EQ(SnapRow(0, 6).substr(0, 64),
            "         UNCLASSIFIED       2           7.00         100.00     ");
  EXPECT_EQ(SnapRow(0, 7).find_first_not_of(' '), std::string::npos);
  ExpectLines(Printed().lines, Golden("summary_unclassified.txt"));

  // The printer file still holds the first summary, so comparing it with the same golden file
  // again shows that this run added nothing.
  term_.Key('N').Key(keys::kEnter);  // on the screen only: nothing more printed
  RunWith([](shell::App& app) { orders::ORSTATS(app, kOrder); });
  ExpectLines(Printed().lines, Golden("summary_unclassified.txt"));
}

TEST_F(PrintingTest, TheSummaryRemovesLinesMarkedDeleted) {
  {
    // The scope closes the order file before ORSTATS opens it. Record 1 is the hammer at 36.00, so
    // the total falls from 53.00 to 17.00.
    db::Workspace ws(*fs_, clock_);
    db::WorkArea& order = ws.Select(1);
    ASSERT_TRUE(order.Use(kOrder).ok());
    ASSERT_TRUE(order.GoTo(1).ok());
    ASSERT_TRUE(order.Delete().ok());
    ASSERT_TRUE(order.Close().ok());
  }
  term_.Key('N').Snap().Key(keys::kEnter);
  RunWith([](shell::App& app) { orders::ORSTATS(app, kOrder); });
  // Three records instead of four: the marked line is gone from the file itself and not merely
  // skipped in the sums.
  EXPECT_EQ(RecordCount(kOrder), 3u);
  EXPECT_TRUE(SnapHas(0, "Total Order Cost - 17.00"));
}

}  // namespace
}  // namespace tillora::testing
