// The demo shop in a real terminal (tmux), made and started as
// `scripts/run.sh --demo` makes and starts it: `tillora --demo` into a fresh
// folder, then the program in that folder. An item found by its name, one
// sale rung up at the point of sale and saved, the program left; then the
// item and the next invoice number as an independent dBASE reader sees them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/layouts.h"
#include "platform/clock.h"
#include "rules/sales_week.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace tillora::testing {
namespace {

// A command's output (standard error with it) and exit status.
std::pair<std::string, int> RunCommand(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {"", -1};
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  const int status = pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string DbfFields(const std::string& fields, const std::string& file) {
  return RunCommand("/usr/bin/python3 " + std::string(TILLORA_ENGINE_SCRIPTS) +
                    "/dbf_tool.py fields " + fields + " " + file)
      .first;
}

bool WaitForAnywhere(TmuxSession& tmux, const std::string& text) {
  return tmux.WaitUntil([&] {
    for (const std::string& row : tmux.Capture()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  });
}

TEST(DemoE2eTest, FindAnItemByNameRingItUpAtThePointOfSaleAndLeave) {
  TempDir root;
  const std::string shop = root.file("demo");  // does not exist yet
  auto [made, made_status] = RunCommand(std::string(TILLORA_BINARY) + " --demo " + shop);
  ASSERT_EQ(made_status, 0) << made;
  EXPECT_EQ(made.rfind("The demo shop is ready in " + shop + ": 2 locations of 313 items", 0), 0u)
      << made;
  const std::string port = shop + "/invoice.prn";
  WriteFileBytes(shop + "/tillora.ini", "printer_port = " + port + "\n");

  SystemClock clock;
  const Date today = clock.Today();
  const rules::SalesWeek week = rules::SalesWeekOf(today, rules::FirstSalesWeek(today.year()));
  const std::string fields = "PLU,ONHAND,YTDTOTAL," + data::InvWeekField(week.xwk + 1) + "," +
                             data::InvMonthField(week.month);
  const std::string before = DbfFields(fields, shop + "/SL1INV.DBF");

  TmuxSession tmux(TILLORA_BINARY, shop);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText(10, 36, "TILLORA+"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(4, 3, " Find Item "));

  // Find Item, by name: the first claw hammer.
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "FIND BY"));
  tmux.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Enter The Item Name To Find (F3 For List)"));
  tmux.SendText("CLAW HAMMER");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(4, 3, "Item:CLAW HAMMER FIBREGLASS"));
  EXPECT_EQ(tmux.TextAt(4, 39, 9), "Code:2003");
  EXPECT_EQ(tmux.TextAt(6, 3, 17), "Size......: 16OZ ");
  tmux.SendKeys({"F10"});

  // Sales, P.O.S., Point Of Sale, today's date: one hammer, 20.00 tendered,
  // the invoice printed and the sale saved.
  ASSERT_TRUE(tmux.WaitForText(2, 16, " Sales "));
  tmux.SendKeys({"Right", "Enter"});
  ASSERT_TRUE(tmux.WaitForText(6, 14, " P.O.S.    "));
  tmux.SendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, " Point Of Sale "));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Date Of Sales (F1 for Help):"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(9, 1, " Invoice:2417"));
  EXPECT_EQ(tmux.TextAt(3, 1, 8), " First.:");  // the client database is on
  tmux.SendKeys({"F4"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Enter The Product Code :"));
  tmux.SendText("2003");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Quantity Sold:"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "2003       CLAW HA"));
  tmux.SendKeys({"Escape"});
  tmux.SendKeys({"F7"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Total...:"));
  tmux.SendText("20");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Any Other Key To Continue"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(24, 1, "F1Help"));
  tmux.SendKeys({"F9"});
  ASSERT_TRUE(tmux.WaitForText(9, 1, " Invoice:2418"));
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

  // The hammer: one less on hand, one more sold this year, this week and
  // this month; every other item as it was.
  const std::string after = DbfFields(fields, shop + "/SL1INV.DBF");
  const std::string key = "\n |2003|";
  const size_t was = before.find(key), is = after.find(key);
  ASSERT_NE(was, std::string::npos);
  ASSERT_NE(is, std::string::npos);
  auto numbers = [&](const std::string& text, size_t at) {
    std::vector<int> values;
    size_t p = at + key.size();
    const size_t end = text.find('\n', p);
    while (p < end) {
      size_t bar = text.find('|', p);
      if (bar > end) bar = end;
      values.push_back(std::stoi(text.substr(p, bar - p)));
      p = bar + 1;
    }
    return values;
  };
  const std::vector<int> then = numbers(before, was), now = numbers(after, is);
  ASSERT_EQ(then.size(), 4u);
  EXPECT_EQ(now, (std::vector<int>{then[0] - 1, then[1] + 1, then[2] + 1, then[3] + 1}));
  EXPECT_EQ(before.size(), after.size());
  EXPECT_EQ(after.substr(0, is), before.substr(0, was));
  EXPECT_EQ(DbfFields("LOC,INVOICE", shop + "/tilloc.dbf"),
            "== " + shop + "/tilloc.dbf\n |SL1|2418\n |SL2|5103\n");
  EXPECT_NE(ReadFileBytes(port).find("INV# 2417"), std::string::npos);
}

TEST(DemoE2eTest, AFolderThatHoldsTablesIsRefusedWithAMessage) {
  TempDir shop;
  WriteFileBytes(shop.file("SL1INV.DBF"), "not a table");
  auto [refused, status] = RunCommand(std::string(TILLORA_BINARY) + " --demo " + shop.path());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(refused, "tillora: " + shop.path() +
                         ": the folder already holds tables (SL1INV.DBF); the demo shop is made "
                         "only in a folder without any\n");
  EXPECT_EQ(ReadFileBytes(shop.file("SL1INV.DBF")), "not a table");
  EXPECT_FALSE(std::filesystem::exists(shop.file("tilloc.dbf")));
  EXPECT_NE(RunCommand(std::string(TILLORA_BINARY) + " --help").first.find("tillora --demo FOLDER"),
            std::string::npos);
}

}  // namespace
}  // namespace tillora::testing
