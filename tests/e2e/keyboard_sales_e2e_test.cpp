// Keyboard sales in the built program in a real terminal (tmux): two sales
// with an audit trail printed to a file, then the printout and the items as
// an independent dBASE reader sees them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/layouts.h"
#include "rules/sales_week.h"
#include "screen/date_utils.h"
#include "shell/text.h"
#include "support/shop_fixture.h"
#include "support/tmux_session.h"

namespace tillora::testing {
namespace {

// Polls until `text` stands anywhere on the screen.
bool WaitForAnywhere(TmuxSession& tmux, const std::string& text) {
  // Each poll captures the screen afresh, so text drawn late is still found. Rows are searched one
  // by one, so `text` must stand within a single row.
  return tmux.WaitUntil([&] {
    for (const std::string& row : tmux.Capture()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  });
}

// The standard output of `command`.
std::string Output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  // A command that cannot be started gives an empty string, which then fails the caller's
  // comparison. The exit status is dropped as well, so callers judge a command by its text alone.
  if (pipe == nullptr) return "";
  std::string out;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  pclose(pipe);
  return out;
}

class KeyboardSalesE2eTest : public ShopTest {};

TEST_F(KeyboardSalesE2eTest, TwoSalesWithAnAuditTrailPrintedToAFile) {
  // The second item has no SIZE, so the printout must leave that column blank for it. Its price of
  // 2 differs from the 2.25 typed later.
  MakeShop({"SL1"}, {{{"PLU", Text("101")},
                      {"PROD", Text("BLUE WIDGET")},
                      {"SIZE", Text("10MM")},
                      {"UNITPRICE", Num(1.5)},
                      {"ONHAND", Num(10)}},
                     {{"PLU", Text("102")},
                      {"PROD", Text("RED WIDGET")},
                      {"UNITPRICE", Num(2)},
                      {"ONHAND", Num(4)}}});
  const std::string port = dir_.file("audit.prn");
  // The port and the ini file stand in the shop folder before the program is started there.
  WriteFileBytes(dir_.file("tillora.ini"), "printer_port = " + port + "\n");

  TmuxSession tmux(TILLORA_BINARY, dir_.path());
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  // Every batch of keys waits for text of the screen it is meant for; keys sent sooner could land
  // on the screen before.
  ASSERT_TRUE(tmux.WaitForText(10, 36, "TILLORA+"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(4, 3, " Find Item "));
  tmux.SendKeys({"Right"});
  ASSERT_TRUE(tmux.WaitForText(4, 14, " Manual    "));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Print An Audit Trail Of Sales Entries ?"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Confirm Or Change Date Of Sales"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Your Sales Entries Will Be Posted Under"));
  tmux.SendKeys({"Enter"});

  // 3 of the first item at its price; 1 of the second at 2.25.
  ASSERT_TRUE(tmux.WaitForText(8, 22, "Enter The Product Code :"));
  tmux.SendText("101");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(14, 22, "Quantity Sold:"));
  tmux.SendText("3");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(14, 23, "Qty Sold: 3 @ 1.50"));
  tmux.SendText("102");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(8, 22, "RED WIDGET"));
  // Up goes back to the price, where 2.25 replaces the offered 2.00. The two Enters then take the
  // price and the untouched quantity, which is 1.
  tmux.SendKeys({"Up"});
  tmux.SendText("2.25");
  tmux.SendKeys({"Enter", "Enter"});
  ASSERT_TRUE(tmux.WaitForText(14, 23, "Qty Sold: 1 @ 2.25"));
  tmux.SendKeys({"Escape"});

  // Back on the bar: leave through Exit.
  ASSERT_TRUE(tmux.WaitForText(2, 16, " Sales "));
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText(4, 54, " Yes  "));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForExit());
  EXPECT_EQ(tmux.ExitStatus(), 0);

  // The program runs on the real clock: the week is this week.
  SystemClock clock;
  // One reading of the date serves the heading, the week and month fields and LASTUPD.
  const Date today = clock.Today();
  const rules::SalesWeek week = rules::SalesWeekOf(today, rules::FirstSalesWeek(today.year()));
  const std::string rule(79, '-');
  // The whole file is compared byte for byte, up to the closing form feed. 3 x 1.50 = 4.50 and 1 x
  // 2.25 = 2.25 make the gross of 6.75.
  EXPECT_EQ(
      ReadFileBytes(port),
      "\r\n\r\nSALES ENTERED FOR LOCATION SL1 FOR WEEK OF " +
          shell::Upper(ui::FORMDATE(rules::WeekStart(today))) + "\r\n" + rule +
          "\r\nCODE        PRODUCT                                    QTY     PRICE       EXT "
          "\r\n" +
          rule +
          "\r\n101         BLUE WIDGET                    10MM          3      1.50       4.50"
          "\r\n102         RED WIDGET                                   1      2.25       2.25"
          "\r\n\r\nGROSS SALES - 6.75\f");

  // xwk counts one lower than the number that InvWeekField takes, hence the + 1.
  const std::string week_field = data::InvWeekField(week.xwk + 1);
  const std::string month_field = data::InvMonthField(week.month);
  const std::string fields =
      "PLU,ONHAND,PRICE1,YTD1,YTDTOTAL,YTDGROSS,LASTUPD," + week_field + "," + month_field;
  // Stock falls from 10 to 7 and from 4 to 3. PRICE1 holds the price sold at, so 102 shows the
  // typed 2.25, and YTDGROSS holds quantity times price. The last two columns are this week's and
  // this month's quantities, equal because the shop starts without sales.
  EXPECT_EQ(Output("/usr/bin/python3 " + std::string(TILLORA_ENGINE_SCRIPTS) +
                   "/dbf_tool.py fields " + fields + " " + dir_.file("SL1INV.DBF")),
            "== " + dir_.file("SL1INV.DBF") + "\n |101|7|1.5|3|3|4.5|" + today.ToDtos() +
                "|3|3\n |102|3|2.25|1|1|2.25|" + today.ToDtos() + "|1|1\n");
}

}  // namespace
}  // namespace tillora::testing
