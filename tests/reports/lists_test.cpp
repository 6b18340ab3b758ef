// The lists printed outside the Reports pull-down and the status box: the
// item record, the catalogue, the price list, the supplier list's question.
#include <gtest/gtest.h>

#include <filesystem>

#include "report_fixture.h"
#include "screen/console/key.h"
#include "shell/sort_order.h"

namespace tillora::testing {
namespace {

using con::keys::kEnter;

// Each test starts from the two-location report shop. Keys and snapshots have to be queued on
// term_ before a routine runs, because the routine takes its answers from that queue.
class ListsTest : public ReportTest {
 protected:
  void SetUp() override { MakeReportShop(); }

  // PREC on record `recno` of SL1's inventory, open in the current area.
  void PrintRecord(uint32_t recno) {
    // PREC prints the record the current area stands on, so the table is opened and positioned
    // first. The checks after the call hold PREC to leaving the table open on that same record.
    shell::App& app = ReportApp();
    db::WorkArea& inv = app.db.current();
    ASSERT_TRUE(inv.Use("SL1INV").ok());
    ASSERT_TRUE(inv.GoTo(recno).ok());
    (*app.routines.Find("PREC"))(app);
    EXPECT_EQ(inv.RecNo(), recno);
    EXPECT_TRUE(inv.IsOpen());
  }
};

TEST_F(ListsTest, AnItemOnOrderShowsTheDateOrdered) {
  // Record 2 is COMMON NAILS: 5 on order since December 1, with no LASTSHIP or RECVD given, hence
  // the blank date and the 0. The day is padded to two places, which gives two spaces before the
  // 1.
  PrintRecord(2);
  std::string printed = Printed();
  EXPECT_NE(printed.find("On Order.....: 5\r\nDate Ordered.: DECEMBER  1, 2026\r\n"
                         "Last Received: \r\nQty. Received: 0\r\n"),
            std::string::npos)
      << printed;
  // One price slot sold: the others are not listed.
  EXPECT_NE(printed.find("\r\n\r\n50 Sold @ 4.00\r\nTotal Sold: 50\r\n"), std::string::npos);
  EXPECT_EQ(printed.find("Text:"), std::string::npos);  // no notes
}

TEST_F(ListsTest, TheItemRecordAsksForThePrinterInItsOwnWords) {
  // The port lies in a folder this test does not make, which plays the part of a printer that is
  // off line. The second answer, No, then ends the routine without creating the file.
  port_ = dir_.file("offline/lpt1");
  term_.Snap();
  Second();
  PrintRecord(1);
  EXPECT_TRUE(SnapHas(0, "Printer Not On Line - Do You Want To Try Again ?"));
  EXPECT_FALSE(std::filesystem::exists(port_));
}

TEST_F(ListsTest, ACatalogueWithoutMarkedItemsHasItsHeadingAndEveryClass) {
  {
    // The hammer and the paint are marked in the fixture, so PRTFLAG is cleared on every record.
    // The inner block ends this workspace before the report opens the same table.
    db::Workspace ws(*fs_, clock_);
    db::WorkArea& inv = ws.Select(1);
    ASSERT_TRUE(inv.Use("SL1INV").ok());
    ASSERT_TRUE(
        inv.ForEach(nullptr,
                    [](db::WorkArea& a) { return a.Put("PRTFLAG", db::Value::Logical(false)); })
            .ok());
    ASSERT_TRUE(inv.Close().ok());
  }
  // The first Enter passes the reminder about marked items, the second chooses the listing by
  // class.
  term_.Key(kEnter).Key(kEnter);
  Run("CATALOG");
  EXPECT_EQ(Printed(),
            "\r\n\r\nCATALOGUE LISTING FOR LOCATION SL1 ON DECEMBER 20, 2026\r\n" +
                std::string(119, '-') +
                "\r\n\r\nProduct Class: HARDWARE     \r\n\r\nProduct Class: PAINT        \r\n\f");
}

TEST_F(ListsTest, ACatalogueInTheSortOrderHasNoClassLines) {
  term_.Key(kEnter);
  Second();  // not by class
  Run("CATALOG");
  std::string printed = Printed();
  EXPECT_EQ(printed.find("Product Class"), std::string::npos);
  // Numeric code order: the hammer (101) before the paint (201).
  EXPECT_LT(printed.find("CLAW HAMMER  16OZ"), printed.find("WHITE PAINT  1GAL"));
}

TEST_F(ListsTest, ThePriceListSaysItsSortOrder) {
  shell::App& app = ReportApp();
  // The order has to be set on the app before the routine runs. Run is not used here because it
  // would call ReportApp again after the order was chosen.
  shell::SetIndexNames(app, shell::SortOrder::kName);
  (*app.routines.Find("PLIST"))(app);
  std::string printed = Printed();
  EXPECT_NE(printed.find("\r\n  SORTED BY PRODUCT NAME\r\n"), std::string::npos);
  // By name: CLAW HAMMER, COMMON NAILS, SANDPAPER, WHITE PAINT.
  EXPECT_LT(printed.find("CLAW HAMMER"), printed.find("COMMON NAILS"));
  EXPECT_LT(printed.find("SANDPAPER"), printed.find("WHITE PAINT"));
}

TEST_F(ListsTest, TheSupplierQuestionNamesTheSortOrder) {
  // Both code orders share one wording; only the name order changes the question and its second
  // answer.
  struct Case {
    shell::SortOrder order;
    const char* question;
    const char* second;
  } cases[] = {
      {shell::SortOrder::kCode, "Sort By Supplier Or By Item Code ?", " Item Code "},
      {shell::SortOrder::kAlpha, "Sort By Supplier Or By Item Code ?", " Item Code "},
      {shell::SortOrder::kName, "Sort By Supplier Or By Item Name ?", " Item Name "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    // With the last pass's printout removed, the text found below can only come from this pass.
    std::filesystem::remove(port_);
    // Snapshots pile up over the passes, so the count taken before queueing is the index of the
    // next one: 0, then 1, then 2.
    size_t snap = term_.snapshots().size();
    term_.Snap();
    Second();
    shell::App& app = ReportApp();
    shell::SetIndexNames(app, c.order);
    (*app.routines.Find("SUPPLIERS"))(app);
    EXPECT_TRUE(SnapHas(snap, c.question));
    EXPECT_TRUE(SnapHas(snap, c.second));
    // In the sort order every item is listed, also those without a supplier.
    std::string printed = Printed();
    EXPECT_NE(printed.find("\r\n                       SANDPAPER"), std::string::npos);
  }
}

TEST_F(ListsTest, TheStatusBoxTellsAboutTheLocationAndTheMachine) {
  shell::App& app = ReportApp();
  // Redirected output is what makes the box report Print To File further down.
  ASSERT_TRUE(app.printer.RedirectTo(dir_.file("REPORTS.TXT"), false).ok());
  // The snapshot comes before the key, while the box is still on the screen.
  term_.Snap().Key('x');
  (*app.routines.Find("STATUS"))(app);
  const con::ScreenBuffer& shown = term_.snapshots().at(0);
  EXPECT_EQ(shown.TextAt(7, 23, 21), "Current Location: SL1");
  // SL1 has four items, and two of them, the hammer and the paint, carry PRTFLAG.
  EXPECT_EQ(shown.TextAt(8, 23, 19), "Number Of Items.: 4");
  EXPECT_EQ(shown.TextAt(9, 23, 19), "Number Marked...: 2");
  EXPECT_EQ(shown.TextAt(10, 23, 30), "Current Sorting.: Numeric Code");
  EXPECT_EQ(shown.TextAt(11, 23, 26), "Last Updated On.: 26.12.20");
  EXPECT_EQ(shown.TextAt(12, 23, 18), "Memory Available: ");
  // Memory and disk figures vary with the machine, so just the label and the unit are checked.
  EXPECT_NE(shown.RowText(12).find(" KB"), std::string::npos);
  EXPECT_EQ(shown.TextAt(13, 23, 18), "Free Disk Space.: ");
  EXPECT_NE(shown.RowText(13).find(" Bytes"), std::string::npos);
  EXPECT_EQ(shown.TextAt(14, 23, 31), "Printer On......: Print To File");
  EXPECT_EQ(shown.TextAt(15, 23, 21), "Program Version.: 3.0");
  EXPECT_EQ(shown.TextAt(17, 23, 28), "Press Any Key To Continue...");
  // The key clears the work area.
  for (int row = 4; row <= 24; ++row) {
    EXPECT_EQ(app.con.screen().RowText(row), std::string(80, ' ')) << row;
  }
}

}  // namespace
}  // namespace tillora::testing
