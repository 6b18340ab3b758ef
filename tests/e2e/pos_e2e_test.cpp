// Point of sale in the built program in a real terminal (tmux): one cash sale
// of two items, printed as an invoice to a printer port that is a file and
// saved; then the invoice, the items and the next invoice number as an
// independent dBASE reader sees them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/layouts.h"
#include "platform/clock.h"
#include "rules/sales_week.h"
#include "screen/date_utils.h"
#include "shell/text.h"
#include "support/shop_fixture.h"
#include "support/tmux_session.h"

namespace tillora::testing {
namespace {

bool WaitForAnywhere(TmuxSession& tmux, const std::string& text) {
  // The lambda runs once per poll and takes a new capture each time, so a match is never made
  // against an old screen. Text broken over two rows is not found.
  return tmux.WaitUntil([&] {
    for (const std::string& row : tmux.Capture()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  });
}

std::string Output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  // Without a pipe there is nothing to read or close. The empty result differs from every expected
  // text below, so the test fails there.
  if (pipe == nullptr) return "";
  std::string out;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  pclose(pipe);
  return out;
}

// Reads the named fields of each record through the Python tool, so the check does not lean on the
// program's own table code. The arguments go to the shell unquoted and must hold no blanks.
std::string DbfFields(const std::string& fields, const std::string& file) {
  return Output("/usr/bin/python3 " + std::string(TILLORA_ENGINE_SCRIPTS) + "/dbf_tool.py fields " +
                fields + " " + file);
}

class PosE2eTest : public ShopTest {};

TEST_F(PosE2eTest, ACashSaleOfTwoItemsPrintedAsAnInvoiceAndSaved) {
  // The prices and stock are the base of all later figures: 3 of the first item and 1 of the
  // second come to 6.50.
  MakeShop({"SL1"}, {{{"PLU", Text("101")},
                      {"PROD", Text("BLUE WIDGET")},
                      {"SIZE", Text("10MM")},
                      {"UNITPRICE", Num(1.5)},
                      {"ONHAND", Num(10)}},
                     {{"PLU", Text("102")},
                      {"PROD", Text("RED WIDGET")},
                      {"UNITPRICE", Num(2)},
                      {"ONHAND", Num(4)}}});
  const std::string port = dir_.file("invoice.prn");
  WriteFileBytes(dir_.file("tillora.ini"), "printer_port = " + port + "\n");

  TmuxSession tmux(TILLORA_BINARY, dir_.path());
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText(10, 36, "TILLORA+"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(4, 3, " Find Item "));
  tmux.SendKeys({"Right"});
  ASSERT_TRUE(tmux.WaitForText(6, 14, " P.O.S.    "));
  // The pull-down opens on its first row, screen row 4. Two steps down reach P.O.S. on row 6.
  tmux.SendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, " Point Of Sale "));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Date Of Sales (F1 for Help):"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(4, 1, " Invoice:1001"));

  // 3 of 101 and 1 of 102 at their prices.
  tmux.SendKeys({"F4"});
  ASSERT_TRUE(tmux.WaitForText(10, 22, "Enter The Product Code :"));
  tmux.SendText("101");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(17, 22, "Quantity Sold:"));
  tmux.SendText("3");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(6, 2, "101        BLUE WIDGET"));
  // The item's line appears and then the code is asked for again; the second code is typed only
  // once that prompt is back.
  ASSERT_TRUE(tmux.WaitForText(10, 22, "Enter The Product Code :"));
  tmux.SendText("102");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(17, 22, "Quantity Sold:"));
  // Enter alone keeps the offered quantity of 1.
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(7, 2, "102        RED WIDGET"));
  tmux.SendKeys({"Escape"});

  // Totalled, 10.00 tendered, the invoice printed, then saved.
  tmux.SendKeys({"F7"});
  // 3 x 1.50 + 1 x 2.00 = 6.50.
  ASSERT_TRUE(tmux.WaitForText(13, 27, "Total...: 6.50"));
  tmux.SendText("10");
  tmux.SendKeys({"Enter"});
  // 10.00 - 6.50 = 3.50.
  ASSERT_TRUE(tmux.WaitForText(16, 27, "Change..: 3.50"));
  tmux.SendKeys({"Enter"});
  // The key line at the bottom shows that the payment box is done with, so F9 goes to the sale
  // screen.
  ASSERT_TRUE(tmux.WaitForText(24, 1, "F1Help"));
  tmux.SendKeys({"F9"});
  // The number moves on from 1001 to 1002 once the sale is saved, so this also waits for the save
  // before F10 leaves.
  ASSERT_TRUE(tmux.WaitForText(4, 1, " Invoice:1002"));
  tmux.SendKeys({"F10"});
  ASSERT_TRUE(WaitForAnywhere(tmux, " Point Of Sale "));
  tmux.SendKeys({"Escape"});

  // Back on the bar: leave through Exit.
  ASSERT_TRUE(tmux.WaitForText(2, 16, " Sales "));
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText(4, 54, " Yes  "));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForExit());
  EXPECT_EQ(tmux.ExitStatus(), 0);

  SystemClock clock;
  const Date today = clock.Today();
  const std::string rule = " " + std::string(76, '-');
  // The date is padded to 58 characters so that INV# stands in one column whatever the month:
  // DECEMBER 20, 2026 has 17 characters and takes 41 blanks. The amounts below the items all end
  // in column 76, for example 57 blanks plus the 19 characters of the subtotal. The two amounts
  // between are zero, so total and subtotal agree.
  EXPECT_EQ(ReadFileBytes(port),
            "\r\n\r\n\r\n\r\n " + shell::Upper(ui::FORMDATE(today)) +
                std::string(58 - ui::FORMDATE(today).size(), ' ') +
                "     INV# 1001\r\n \r\n\r\n"
                "\r\n Payment: Cash  \r\n" +
                rule +
                "\r\n CODE       PRODUCT                                  QTY    PRICE        EXT"
                "\r\n" +
                rule +
                "\r\n 101        BLUE WIDGET                    10MM        3     1.50       4.50"
                "\r\n 102        RED WIDGET                                 1     2.00       2.00"
                "\r\n\r\n" +
                std::string(57, ' ') + "SUBTOTAL       6.50\r\n" + std::string(72, ' ') +
                "0.00\r\n" + std::string(72, ' ') + "0.00\r\n" + std::string(60, ' ') +
                "TOTAL       6.50\r\n\r\n\f");

  const rules::SalesWeek week = rules::SalesWeekOf(today, rules::FirstSalesWeek(today.year()));
  // The week and month fields depend on the day the test runs, so their names are worked out and
  // not written down.
  const std::string fields = "PLU,ONHAND,PRICE1,YTD1,YTDTOTAL,LASTUPD," +
                             data::InvWeekField(week.xwk + 1) + "," +
                             data::InvMonthField(week.month);
  // On hand goes from 10 to 7 and from 4 to 3. The quantities sold, 3 and 1, appear in the year,
  // week and month fields alike, and PRICE1 is the item's own price because none was typed.
  EXPECT_EQ(DbfFields(fields, dir_.file("SL1INV.DBF")),
            "== " + dir_.file("SL1INV.DBF") + "\n |101|7|1.5|3|3|" + today.ToDtos() +
                "|3|3\n |102|3|2|1|1|" + today.ToDtos() + "|1|1\n");
  // The location keeps the next number to give out, 1002, not the last one used.
  EXPECT_EQ(DbfFields("LOC,INVOICE", dir_.file("tilloc.dbf")),
            "== " + dir_.file("tilloc.dbf") + "\n |SL1|1002\n");
  // No journal file may be left behind once the sale is saved and the program has ended.
  EXPECT_FALSE(FileExists("TILLORA.JRNL"));
}

}  // namespace
}  // namespace tillora::testing
