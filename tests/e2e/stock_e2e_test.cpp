// Stock movements in the built program in a real terminal (tmux): a shipment
// with its audit trail and a transfer between two locations, both tables then
// read by an independent dBASE reader (python3-dbfread).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/clock.h"
#include "support/shop_fixture.h"
#include "support/tmux_session.h"

namespace tillora::testing {
namespace {

// The dBASE reader beside the engine tests.
const std::string kDbfTool =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "engine" / "dbf_tool.py")
        .string();

// Polls until `text` stands anywhere on the screen.
bool WaitForAnywhere(TmuxSession& tmux, const std::string& text) {
  return tmux.WaitUntil([&] {
    for (const std::string& row : tmux.Capture()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  });
}

class StockProgramTest : public ShopTest {
 protected:
  // The records of `table` as python3-dbfread reads them, by code (PLU,
  // field 2): each record's fields from 1 on (dbf_tool.py's layout).
  std::map<std::string, std::vector<std::string>> ReadByCode(const std::string& table) {
    std::string command = "/usr/bin/python3 " + kDbfTool + " dbfread " + dir_.file(table);
    std::map<std::string, std::vector<std::string>> records;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
      ADD_FAILURE() << "cannot run " << command;
      return records;
    }
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    EXPECT_EQ(pclose(pipe), 0) << command << "\n" << out;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> fields;
      std::istringstream cells(line);
      for (std::string cell; std::getline(cells, cell, '|');) fields.push_back(cell);
      if (fields.size() > 2) records[fields[2]] = fields;  // [0] is the deletion mark
    }
    return records;
  }
};

TEST_F(StockProgramTest, AShipmentWithItsAuditTrailAndATransferReachBothTables) {
  MakeShop({"SL1", "SL2"}, {{{"PLU", Text("101")},
                             {"PROD", Text("BLUE WIDGET")},
                             {"ONHAND", Num(5)},
                             {"ONORDER", Num(12)},
                             {"UNITCOST", Num(2.5)},
                             {"ADJCOST", Num(2.75)}},
                            {{"PLU", Text("102")}, {"PROD", Text("RED GADGET")}}});
  std::ofstream(dir_.file("tillora.ini")) << "printer_port = printer.prn\n";
  SystemClock clock;
  const std::string today = clock.Today().ToDtos();

  TmuxSession tmux(TILLORA_BINARY, dir_.path());
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText(10, 36, "TILLORA+"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(4, 3, " Find Item "));

  // Shipment: an audit trail, no marks, 20 of item 101, then an empty code.
  tmux.SendKeys({"S"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Print An Audit Trail Of Your Entries ?"));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Mark These Items For Label Printing ?"));
  tmux.SendKeys({"n"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Enter A Product Code (F3 To Find)"));
  tmux.SendText("101");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Quantity Received"));
  EXPECT_TRUE(WaitForAnywhere(tmux, "101  BLUE WIDGET"));
  tmux.SendText("20");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Enter A Product Code (F3 To Find)"));
  tmux.SendKeys({"Enter"});

  // Transfer: no audit trail, 5 of item 101 from SL1 (offered) to SL2. The
  // bar is back on Inventory; Enter opens it.
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(4, 3, " Find Item "));
  tmux.SendKeys({"T"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Print An Audit Trail Of Transfers ?"));
  tmux.SendKeys({"n"});
  ASSERT_TRUE(WaitForAnywhere(tmux, "Product Code (F3 For List)"));
  tmux.SendText("101");
  tmux.SendKeys({"Enter"});
  tmux.SendText("5");
  tmux.SendKeys({"Enter", "Enter"});
  tmux.SendText("sl2");
  tmux.SendKeys({"Enter"});
  // The next entry offers the same locations; Escape ends the transfers.
  ASSERT_TRUE(tmux.WaitUntil(
      [&] { return tmux.TextAt(12, 28, 6) == "     0" && tmux.TextAt(16, 28, 3) == "SL2"; }));
  EXPECT_EQ(tmux.TextAt(14, 28, 3), "SL1");
  tmux.SendKeys({"Escape"});

  tmux.SendKeys({"Escape"});  // on the bar: the Exit pull-down
  ASSERT_TRUE(tmux.WaitForText(4, 54, " Yes  "));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForExit());
  EXPECT_EQ(tmux.ExitStatus(), 0);

  // Field numbers of the inventory: 9 ONHAND, 10 LASTUPD, 11 ONORDER,
  // 13 LASTSHIP, 62 RECVD.
  auto sl1 = ReadByCode("SL1INV.DBF");
  auto sl2 = ReadByCode("SL2INV.DBF");
  ASSERT_EQ(sl1.count("101"), 1u);
  ASSERT_EQ(sl2.count("101"), 1u);
  EXPECT_EQ(sl1["101"][9], "20");  // 5 + 20 received - 5 sent
  EXPECT_EQ(sl1["101"][11], "0");
  EXPECT_EQ(sl1["101"][62], "20");
  EXPECT_EQ(sl1["101"][13], today);
  EXPECT_EQ(sl1["101"][10], today);
  EXPECT_EQ(sl2["101"][9], "10");  // 5 + 5 received from SL1
  EXPECT_EQ(sl2["101"][10], today);
  EXPECT_EQ(sl2["101"][11], "12");
  EXPECT_EQ(sl2["102"][1], "RED GADGET");

  std::string printed = ReadFileBytes(dir_.file("printer.prn"));
  EXPECT_NE(printed.find("\r\nSTOCK RECEIVED FOR LOCATION SL1 ON "), std::string::npos) << printed;
  const std::string line = "101       " + std::string(" BLUE WIDGET") + std::string(19, ' ') +
                           std::string(8, ' ') + "    20" + "       2.50" + "       2.75";
  EXPECT_NE(printed.find("\r\n" + line + "\f"), std::string::npos) << printed;
  EXPECT_FALSE(FileExists("TILLORA.JRNL"));
}

}  // namespace
}  // namespace tillora::testing
