// The Reports pull-down: its prompts, rules and messages, and its choices run
// through the empty-inventory guard.
#include <gtest/gtest.h>

#include "report_fixture.h"
#include "screen/console/key.h"

namespace tillora::testing {
namespace {

using con::keys::kDown;
using con::keys::kEnter;

// Queues keystrokes and snapshots on the scripted terminal, starts a routine, and judges it by the
// snapshots or the printer file once it has returned. The script has to be complete before Run,
// which comes back only when the routine has ended. Snapshots are numbered in the order they are
// taken.
class ReportsMenuTest : public ReportTest {};

TEST_F(ReportsMenuTest, ThePullDownListsTheReportsUnderTheBar) {
  MakeReportShop();
  term_.Snap().Key(kDown).Snap();  // on " Inventory "
  Run("COMP");
  const char* prompts[] = {" Sales     ", " Inventory ", " Combined  ", " Top 20%   ",
                           " Analysis  ", nullptr,       " Value     ", " Overstock ",
                           " Low Stock ", nullptr,       " Suppliers "};
  // A nullptr stands for a separator line: indexes 5 and 9 are screen rows 9 and 13. The frame
  // takes rows 3 and 15 around the eleven.
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(term_.snapshots()[0].TextAt(4 + i, 24, 11), prompts[i] ? prompts[i] : Repeat("─", 11))
        << "row " << 4 + i;
  }
  EXPECT_EQ(term_.snapshots()[0].TextAt(3, 23, 13), "┌" + Repeat("─", 11) + "╖");
  EXPECT_EQ(term_.snapshots()[0].TextAt(15, 23, 13), "╘" + Repeat("═", 11) + "╝");
  EXPECT_EQ(SnapRow(0, 23), "   Print a sales volume report" + std::string(50, ' '));
  EXPECT_EQ(SnapRow(1, 23), "   Print an inventory report for location SL1" + std::string(35, ' '));
}

TEST_F(ReportsMenuTest, AChoiceRunsItsReport) {
  MakeReportShop();
  // The bar skips the separators, so seven steps from the first choice end on the ninth row of the
  // list, not the eighth.
  for (int i = 0; i < 7; ++i) term_.Key(kDown);  // " Low Stock "
  term_.Key(kEnter).Key(kEnter);                 // the reminder
  Run("COMP");
  ExpectPrinted("lowstock.txt");
}

TEST_F(ReportsMenuTest, OnAnEmptyInventoryNoReportRuns) {
  MakeShop({"SL1"}, 0);
  term_.Key(kEnter).Snap();
  Run("COMP");
  EXPECT_TRUE(SnapHas(0, "SL1 Inventory File Is Empty"));
  EXPECT_TRUE(SnapHas(0, "Please Add At Least One New Item"));
  EXPECT_FALSE(FileExists("printer.prn"));
}

// F1 at a report's question shows the help kept under the report's name.
TEST_F(ReportsMenuTest, HelpAtAReportsQuestionExplainsIt) {
  MakeReportShop();
  struct Case {
    const char* routine;
    const char* heading;
    int escapes;  // that end the routine after the help
  } cases[] = {{"ONHAND", "INVENTORY REPORT", 3},
               {"TOP20", "TOP 20% OF SALES", 1},
               {"AUDIT", "STOCK VALUE AUDIT", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    // Snapshots pile up over the cases, so each case remembers the index its own will get.
    size_t snap = term_.snapshots().size();
    term_.Key(con::keys::kF1).Snap().Key(kEnter);
    for (int i = 0; i < c.escapes; ++i) term_.Key(con::keys::kEscape);
    Run(c.routine);
    // A key left over would answer the next case's routine.
    EXPECT_EQ(term_.pending(), 0u);
    EXPECT_TRUE(SnapHas(snap, c.heading));
  }
}

}  // namespace
}  // namespace tillora::testing
