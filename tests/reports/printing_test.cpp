// What every report does around its lines: the printer-ready question, the
// compressed-print reminder, output redirected to a text file, and Escape
// between items.
#include <gtest/gtest.h>

#include <filesystem>

#include "report_fixture.h"
#include "screen/console/key.h"

namespace tillora::testing {
namespace {

using con::keys::kEnter;
using con::keys::kEscape;
using con::keys::kRight;

class PrintingTest : public ReportTest {
 protected:
  void SetUp() override { MakeReportShop(); }
};

TEST_F(PrintingTest, OutputToATextFileAsksNeitherForThePrinterNorForCompressedPrint) {
  port_ = dir_.file("no-such-folder/lpt1");  // never ready
  shell::App& app = ReportApp();
  ASSERT_TRUE(app.printer.RedirectTo(dir_.file("REPORTS.TXT"), false).ok());
  (*app.routines.Find("SALES"))(app);
  EXPECT_EQ(term_.fallback_keys(), 0);  // nothing waited for a key
  EXPECT_EQ(FileBytes(dir_.file("REPORTS.TXT")),
            FileBytes(std::string(REPORTS_GOLDEN_DIR) + "/sales.txt"));
}

TEST_F(PrintingTest, APrinterNotReadyIsAskedForAndNoEndsTheReportUnprinted) {
  port_ = dir_.file("no-such-folder/lpt1");
  term_.Snap();
  Second();  // No
  Run("SALES");
  EXPECT_TRUE(SnapHas(0, "Printer Not Ready - Do You Want To Try Again?"));
  EXPECT_FALSE(std::filesystem::exists(port_));
  EXPECT_EQ(term_.pending(), 0u);
}

TEST_F(PrintingTest, EscapeAtTheCompressedPrintReminderEndsTheReportUnprinted) {
  term_.Snap().Key(kEscape);
  Run("LOWSTOCK");
  EXPECT_TRUE(SnapHas(0, "Please Set Printer To Compressed Print"));
  EXPECT_TRUE(SnapHas(0, "Or Press ESCAPE To Cancel"));
  EXPECT_EQ(Printed(), "");
}

// Escape pressed while the wait box is up stops the sales report after the
// item being printed, with the cancel line on the paper.
TEST_F(PrintingTest, EscapeStopsAReportAfterTheCurrentItem) {
  term_.Key(kEnter);  // the reminder
  term_.Snap().Key(kEscape);
  Run("SALES");
  EXPECT_TRUE(SnapHas(0, " Creating Report - ESCAPE To Cancel "));
  std::string printed = Printed();
  EXPECT_NE(printed.find("CLAW HAMMER"), std::string::npos);
  EXPECT_EQ(printed.find("COMMON NAILS"), std::string::npos);
  EXPECT_EQ(printed.find("*** CLASS"), std::string::npos);
  std::string end =
      "LAST YEAR       1       2       2       3       1       2       2       2"
      "       1       3       2       4\r\n" +
      std::string(106, '-') + "\r\n\r\nPRINTOUT CANCELLED BY USER\f";
  ASSERT_GE(printed.size(), end.size());
  EXPECT_EQ(printed.substr(printed.size() - end.size()), end);
  // The wait box is gone and the screen echo back on.
  shell::App& app = *app_;
  EXPECT_EQ(app.kit.v.wait_box, "");
  EXPECT_TRUE(app.printer.screen_echo());
  EXPECT_FALSE(app.printer.printer_on());
}

// Reports that test for Escape before each item print none once it is seen.
TEST_F(PrintingTest, EscapeBeforeTheFirstItemPrintsOnlyTheHeadingAndTheCancelLine) {
  term_.Key(kEscape);
  Run("PLIST");
  std::string printed = Printed();
  EXPECT_EQ(printed.find("SANDPAPER"), std::string::npos);
  EXPECT_NE(printed.find("  CODE         ITEM"), std::string::npos);
  EXPECT_TRUE(printed.ends_with("\r\n\r\nPRINTOUT CANCELLED BY USER\f")) << printed;
}

TEST_F(PrintingTest, AnInventoryThatCannotBeReadEndsTheReportWithAMessageNamingIt) {
  WriteFileBytes(dir_.file("SL1INV.DBF"), "not a table");
  term_.Key(kEnter);  // the reminder
  term_.Snap();
  Run("LOWSTOCK");
  EXPECT_TRUE(SnapHas(0, "The Report Was Not Completed"));
  EXPECT_TRUE(SnapHas(0, "SL1INV"));
  EXPECT_FALSE(app_->printer.printer_on());
  EXPECT_TRUE(app_->printer.screen_echo());
  EXPECT_EQ(app_->kit.v.wait_box, "");
  EXPECT_EQ(Printed(), "");
}

}  // namespace
}  // namespace tillora::testing
