// A report printed by the built program in a real terminal, to a printer port
// that is a file, compared with its expected printout.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/clock.h"
#include "report_fixture.h"
#include "screen/date_utils.h"
#include "shell/text.h"
#include "support/tmux_session.h"

namespace tillora::testing {
namespace {

class ReportsE2eTest : public ReportTest {};

TEST_F(ReportsE2eTest, TheSalesReportReachesThePrinterPortFromTheReportsMenu) {
  MakeReportShop();
  std::ofstream(dir_.file("tillora.ini")) << "printer_port = " << port_ << "\n";
  TmuxSession tmux(TILLORA_BINARY, dir_.path());
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText(10, 36, "TILLORA+"));
  tmux.SendKeys({"Enter"});
  // The bar opens the Inventory pull-down; two steps right is Reports.
  ASSERT_TRUE(tmux.WaitForText(4, 3, " Find Item "));
  tmux.SendKeys({"Right", "Right"});
  ASSERT_TRUE(tmux.WaitForText(4, 24, " Sales     "));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(9, 21, "Please Set Printer To Compressed Print"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitUntil([&] { return Printed().ends_with("\f"); }));

  // The expected printout, dated today.
  std::string expected = FileBytes(std::string(REPORTS_GOLDEN_DIR) + "/sales.txt");
  SystemClock clock;
  std::string today = shell::Upper(ui::FORMDATE(clock.Today()));
  expected.replace(expected.find("DECEMBER 20, 2026"), 17, today);
  EXPECT_EQ(Printed(), expected);

  // Back on the bar: Escape opens Exit, " Yes  " ends the program.
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText(4, 54, " Yes  "));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForExit());
  EXPECT_EQ(tmux.ExitStatus(), 0);
}

}  // namespace
}  // namespace tillora::testing
