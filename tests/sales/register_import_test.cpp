// The register import on generated register files: what is booked into the
// items, what the work table holds, the read mark, the audit list and the
// summary, and the files the import refuses.
#include "sales/register_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "register_files.h"
#include "screen/console/key.h"
#include "screen/text_utils.h"
#include "support/fault_file_system.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

// A test queues its keys first, then runs the whole import against them; the results are read back
// from the tables, the report file and the file standing in for the printer.
class RegisterImportTest : public ShopTest {
 protected:
  // Item 101 costs 1.50 with 20 on hand, item 102 costs 2.00 with 5. Neither is given a PRICE1, so
  // the first sale fills that slot. The disk-full test calls this again for a fresh shop.
  void SetUp() override {
    MakeShop({"SL1"}, {{{"PLU", Text("101")},
                        {"PROD", Text("BLUE WIDGET")},
                        {"SIZE", Text("10MM")},
                        {"CLASS", Text("tools")},
                        {"UNITPRICE", Num(1.5)},
                        {"ONHAND", Num(20)}},
                       {{"PLU", Text("102")},
                        {"PROD", Text("RED WIDGET")},
                        {"UNITPRICE", Num(2)},
                        {"ONHAND", Num(5)}}});
  }

  void WriteReport(const std::string& bytes, const std::string& name = "ZRP001.DAT") {
    WriteFileBytes(dir_.file(name), bytes);
  }
  std::string Report(const std::string& name = "ZRP001.DAT") {
    return ReadFileBytes(dir_.file(name));
  }

  // The keys of an import that goes through: the location confirmed, the
  // report's date and its week accepted; the summary declined unless asked.
  void Accept(bool summary = false) {
    // Without a summary the keys are Enter three times, Right to reach No, then Enter. A report
    // already marked as read asks one question more, so these keys fit only an unmarked file.
    term_.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter);
    if (!summary) term_.Nav(keys::kRight);
    term_.Key(keys::kEnter);
  }

  // Calls the import directly, without the file chooser, so the first key queued answers the
  // location question. Keys left over mean that the import ended earlier than the test expected.
  void Import(const std::string& name = "ZRP001.DAT") {
    shell::App& app = AppAt();
    ASSERT_TRUE(app.printer.SetPort(port_).ok());
    sales::ImportRegisterFile(app, dir_.path() + "/", name);
    EXPECT_EQ(term_.pending(), 0u) << "keys left over";
  }

  // What was printed, with plain line ends.
  std::string Printed() const {
    // The printer file grows from one import to the next within a test, so a test that wants one
    // import's print alone has to remove it first.
    std::string text = ReadFileBytes(port_);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text.compare(i, 2, "\r\n") == 0) {
        out += '\n';
        ++i;
      } else {
        out += text[i];
      }
    }
    return out;
  }
  bool PrintedHas(const std::string& text) const {
    return Printed().find(text) != std::string::npos;
  }

  std::vector<TableRow> Items() { return Records("SL1INV.DBF"); }
  std::vector<TableRow> Work() { return Records("ZREPORT.DBF"); }
  static double N(const TableRow& row, const std::string& field) {
    return row.fields.at(field).number();
  }

  std::string SnapAt(size_t snap, int row, int col, int width) const {
    return term_.snapshots().at(snap).TextAt(row, col, width);
  }

  std::string port_ = dir_.file("lpt1.prn");
};

TEST_F(RegisterImportTest, EachItemIsBookedInWholeUnitsAtItsUnitPrice) {
  // 12.50 units for 18.75 make a unit price of 1.50, but the quantity is booked as 13. The stock
  // and the year figures use the rounded 13, while the work table keeps the 18.75 of the report.
  WriteReport(RegisterHead("261214") + ItemBytes("00000101", 12, 50, 1875) +
              ItemBytes("00000102", 2, 0, 400));
  Accept();
  Import();
  std::vector<TableRow> work = Work();
  ASSERT_EQ(work.size(), 2u);
  EXPECT_EQ(work[0].fields.at("PLU").text(), "101       ");
  EXPECT_DOUBLE_EQ(N(work[0], "QTYSOLD"), 13);
  EXPECT_DOUBLE_EQ(N(work[0], "SELLPRICE"), 1.5);
  EXPECT_DOUBLE_EQ(N(work[0], "SELLTOTAL"), 18.75);
  EXPECT_EQ(work[0].fields.at("PROD").text().substr(0, 11), "BLUE WIDGET");
  EXPECT_EQ(work[0].fields.at("CLASS").text().substr(0, 5), "tools");

  std::vector<TableRow> items = Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_DOUBLE_EQ(N(items[0], "ONHAND"), 7);
  EXPECT_DOUBLE_EQ(N(items[0], "PRICE1"), 1.5);
  EXPECT_DOUBLE_EQ(N(items[0], "YTD1"), 13);
  EXPECT_DOUBLE_EQ(N(items[0], "YTDTOTAL"), 13);
  EXPECT_DOUBLE_EQ(N(items[0], "YTDGROSS"), 19.5);
  // Weeks count from 29 December 2025; the report's date is 350 days later, so it opens the 51st
  // week.
  EXPECT_DOUBLE_EQ(N(items[0], "WK51"), 13);  // 14 December 2026
  EXPECT_DOUBLE_EQ(N(items[0], "DECACT"), 13);
  EXPECT_EQ(items[0].fields.at("LASTUPD").date(), Date::FromYmd(2026, 12, 20));  // today
  EXPECT_DOUBLE_EQ(N(items[1], "ONHAND"), 3);
  EXPECT_DOUBLE_EQ(N(items[1], "YTD1"), 2);
  // Booked, so marked as read today.
  EXPECT_EQ(Report().substr(0, 9), "<26.12.20");
  EXPECT_EQ(Report().substr(9), (RegisterHead("261214") + ItemBytes("00000101", 12, 50, 1875) +
                                 ItemBytes("00000102", 2, 0, 400))
                                    .substr(9));
}

// A report with something of everything, its audit list and its summary.
TEST_F(RegisterImportTest, TheAuditListAndTheSummary) {
  AddItem("SL1", {{"PLU", Text("103")},
                  {"PROD", Text("GREEN WIDGET")},
                  {"CLASS", Text("TOOLS")},
                  {"UNITPRICE", Num(3)}});
  WriteReport(RegisterHead("261214") + ItemBytes("00000101", 3, 0, 450) +    // as listed
              ItemBytes("00000102", 2, 0, 500) +                             // another price
              SeparatorBytes() + ItemBytes("00000103", 10001, 0, 3000300) +  // an anomaly
              ItemBytes("00004711", 1, 0, 250) +                             // a new item
              ItemBytes("00000103", 4, 0, 1200));
  Accept(true);
  Import();
  EXPECT_EQ(Printed(), ReadFileBytes(std::string(TILLORA_SALES_SOURCE) + "/import_printout.txt"));
  std::vector<TableRow> items = Items();
  ASSERT_EQ(items.size(), 4u);
  struct Expect {
    const char* code;
    // The listed UNITPRICE stays when the register sold at another price: 102 sold 2 for 5.00, so
    // PRICE1 becomes 2.50 beside a UNITPRICE of 2. The unknown code 4711 becomes an item with its
    // selling price as UNITPRICE and a stock of -1.
    double onhand, price1, ytd1, unitprice;
  } expect[] = {{"101", 17, 1.5, 3, 1.5},
                {"102", 3, 2.5, 2, 2},
                {"103", -4, 3, 4, 3},  // the anomaly booked nothing
                {"4711", -1, 2.5, 1, 2.5}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(expect[i].code);
    EXPECT_EQ(items[i].fields.at("PLU").text(), ui::ADDSPACE(expect[i].code, 10));
    EXPECT_DOUBLE_EQ(N(items[i], "ONHAND"), expect[i].onhand);
    EXPECT_DOUBLE_EQ(N(items[i], "PRICE1"), expect[i].price1);
    EXPECT_DOUBLE_EQ(N(items[i], "YTD1"), expect[i].ytd1);
    EXPECT_DOUBLE_EQ(N(items[i], "UNITPRICE"), expect[i].unitprice);
    EXPECT_DOUBLE_EQ(N(items[i], "WK51"), expect[i].ytd1);
  }
  EXPECT_EQ(Work().size(), 4u);
}

TEST_F(RegisterImportTest, TheWorkTableTakesEachPairWithACodeAndNoAnomaly) {
  // The quantity may reach 10000.00 but not 10000.01, and 1 unit for 10000.00 breaks the price
  // limit of 9999.99. A quantity of 0 leaves nothing to divide 5.00 by, so its price is 0.
  struct Case {
    const char* name;
    std::string pair;
    bool taken;
    double qtysold, sellprice, selltotal;
  } cases[] = {
      {"leading zeros dropped", ItemBytes("00000101", 3, 0, 450), true, 3, 1.5, 4.5},
      {"12.50 sold for 18.75", ItemBytes("00000101", 12, 50, 1875), true, 13, 1.5, 18.75},
      {"quantity 0: price 0", ItemBytes("00000101", 0, 0, 500), true, 0, 0, 5},
      {"10000 is taken", ItemBytes("00000101", 10000, 0, 1000000), true, 10000, 1, 10000},
      {"10000.01 is an anomaly", ItemBytes("00000101", 10000, 1, 1000001), false, 0, 0, 0},
      {"a unit price above 9999.99 is an anomaly", ItemBytes("00000101", 1, 0, 1000000), false, 0,
       0, 0},
      {"an all-zero code is skipped", ItemBytes("00000000", 1, 0, 100), false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(port_);
    // Writing the report anew also drops the read mark, so the question about reading again does
    // not use up a key.
    WriteReport(RegisterHead() + c.pair);
    Accept();
    Import();
    std::vector<TableRow> work = Work();
    ASSERT_EQ(work.size(), c.taken ? 1u : 0u);
    if (c.taken) {
      EXPECT_EQ(work[0].fields.at("PLU").text(), "101       ");
      EXPECT_DOUBLE_EQ(N(work[0], "QTYSOLD"), c.qtysold);
      EXPECT_DOUBLE_EQ(N(work[0], "SELLPRICE"), c.sellprice);
      EXPECT_DOUBLE_EQ(N(work[0], "SELLTOTAL"), c.selltotal);
    }
    EXPECT_EQ(PrintedHas("REGISTER REPORT SHOWS ANOMALIES FOR CODE NUMBER 101"),
              !c.taken && std::string(c.name).find("anomaly") != std::string::npos);
  }
}

TEST_F(RegisterImportTest, AFifthPriceChangesNoYearToDateFigure) {
  // All four price slots are taken, and 2 units for 10.00 sell at 5.00, which matches none. The
  // stock, the week and the month still count the 2 units: 10 on hand become 8.
  AddItem("SL1", {{"PLU", Text("105")},
                  {"ONHAND", Num(10)},
                  {"PRICE1", Num(1)},
                  {"PRICE2", Num(2)},
                  {"PRICE3", Num(3)},
                  {"PRICE4", Num(4)},
                  {"YTD1", Num(1)},
                  {"YTD2", Num(1)},
                  {"YTD3", Num(1)},
                  {"YTD4", Num(1)},
                  {"YTDTOTAL", Num(4)},
                  {"YTDGROSS", Num(10)}});
  WriteReport(RegisterHead("261214") + ItemBytes("00000105", 2, 0, 1000));
  Accept();
  Import();
  const TableRow item = Items().at(2);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_DOUBLE_EQ(N(item, "PRICE" + std::to_string(n)), n);
    EXPECT_DOUBLE_EQ(N(item, "YTD" + std::to_string(n)), 1);
  }
  EXPECT_DOUBLE_EQ(N(item, "YTDTOTAL"), 4);
  EXPECT_DOUBLE_EQ(N(item, "YTDGROSS"), 10);
  EXPECT_DOUBLE_EQ(N(item, "ONHAND"), 8);
  EXPECT_DOUBLE_EQ(N(item, "WK51"), 2);
  EXPECT_DOUBLE_EQ(N(item, "DECACT"), 2);
}

TEST_F(RegisterImportTest, AFileReadBeforeIsReadAgainOnlyWhenAskedTo) {
  const std::string report = RegisterHead("261214") + ItemBytes("00000101", 3, 0, 450);
  WriteReport(report);
  Accept();
  Import();
  const std::string marked = Report();
  // The mark has replaced the opening bar, yet the last import below still has to find the header.
  EXPECT_EQ(marked, "<26.12.20" + report.substr(9));
  const std::string items = ReadFileBytes(dir_.file("SL1INV.DBF"));
  const std::string printed = Printed();

  // A day later, so that a mark written again would differ from the first.
  clock_.SetToday(Date::FromYmd(2026, 12, 21));
  term_.Key(keys::kEnter);  // the location
  term_.Snap().Nav(keys::kRight).Key(keys::kEnter);
  Import();
  EXPECT_TRUE(SnapHas(0, "File ZRP001.DAT Was Read On 26.12.20 - Read It Again ?"));
  EXPECT_EQ(Report(), marked);
  EXPECT_EQ(ReadFileBytes(dir_.file("SL1INV.DBF")), items);
  // Declining leaves the items and the mark alone but still sends three line ends to the printer.
  EXPECT_EQ(Printed(), printed + "\n\n\n");

  term_.Key(keys::kEnter).Key(keys::kEnter);  // the location; read it again
  term_.Key(keys::kEnter).Key(keys::kEnter).Nav(keys::kRight).Key(keys::kEnter);
  Import();
  EXPECT_EQ(Report(), "<26.12.21" + report.substr(9));
  EXPECT_DOUBLE_EQ(N(Items()[0], "YTD1"), 6);
}

TEST_F(RegisterImportTest, AHeaderEndingPastByte500IsNoRegisterReport) {
  // The opening bar is at offset 0 and the 499 letters push the closing one to offset 500, just
  // out of the header search's reach.
  const std::string report =
      RegisterHead("261214", '5', std::string(499, 'H')) + ItemBytes("00000101", 3, 0, 450);
  WriteReport(report);
  // No comes first and Yes second, and the print compared at the end holds one dump, so declining
  // printed nothing.
  for (bool print : {false, true}) {
    SCOPED_TRACE(print);
    term_.Key(keys::kEnter).Snap();
    if (!print) term_.Nav(keys::kRight);
    term_.Key(keys::kEnter);
    Import();
    EXPECT_TRUE(SnapHas(term_.snapshots().size() - 1,
                        "  Not A Valid Register Report - Print The First Page ?"));
  }
  EXPECT_EQ(Report(), report);
  EXPECT_EQ(RecordCount("SL1INV.DBF"), 2u);
  EXPECT_DOUBLE_EQ(N(Items()[0], "ONHAND"), 20);
  std::string dump;
  // At most 50 lines of 16 bytes; this report has 603 bytes and so fills 38, the last with 11.
  for (size_t n = 0; n < 50 && n * 16 < report.size(); ++n) {
    dump += "\n" + std::to_string(n) + "  " + report.substr(n * 16, 16);
  }
  EXPECT_EQ(Printed(), dump + "\f");
}

TEST_F(RegisterImportTest, AReportCutOffInsideAnItemPostsNothing) {
  // Of the second item's 60 bytes 40 are kept: the whole code block and 10 bytes of the amounts.
  const std::string report = RegisterHead("261214") + ItemBytes("00000101", 3, 0, 450) +
                             ItemBytes("00000102", 1, 0, 200).substr(0, 40);
  WriteReport(report);
  term_.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter);
  term_.Snap().Key(keys::kEnter);
  Import();
  EXPECT_TRUE(SnapHas(0, "File Error Encounterd"));
  EXPECT_TRUE(SnapHas(0, "Nothing Was Posted"));
  EXPECT_EQ(Report(), report);  // not marked
  // The first item was whole, yet it is not booked either: the report has to be read to its end
  // before stock changes.
  EXPECT_DOUBLE_EQ(N(Items()[0], "ONHAND"), 20);
  EXPECT_DOUBLE_EQ(N(Items()[1], "ONHAND"), 5);
  const std::string code_block = CodeBlock("00000102");
  // The print mixes two items: xpnum is the code block just read for 102, while plucode and the
  // amounts are still those of 101.
  EXPECT_TRUE(PrintedHas("FILE ERROR ENCOUNTERED...\n\nfile ZRP001.DAT\noffest " +
                         std::to_string(report.size()) +
                         "\ntrans 1\nac_error the report ends inside an item\nchar 5\nplucode 101"
                         "\nxpnum " +
                         code_block +
                         "\nqty 3000000000\nsaletotal 4.50\npriceach 1.50\n"
                         "icount1 3\nicount2 0\n\nSave this printout and call for "
                         "assistance\f"));
}

TEST_F(RegisterImportTest, AReportOfAnotherTypeIsRefused) {
  const std::string report = RegisterHead("261214", '4') + ItemBytes("00000101", 3, 0, 450);
  WriteReport(report);
  term_.Key(keys::kEnter).Snap().Key(keys::kEnter);
  Import();
  // The bars are at offsets 0 and 18 and the type at 44, so offset 45 is the byte after the type,
  // where the zeros shown begin.
  EXPECT_EQ(SnapAt(0, 17, 11, 39), " Current File Position Is Character #45");
  EXPECT_EQ(SnapAt(0, 18, 11, 41), " Character String At This Position Is 000");
  EXPECT_EQ(SnapAt(0, 19, 11, 42), " ZRP001.DAT Is Not A Valid Register Report");
  EXPECT_EQ(SnapAt(0, 20, 11, 29), " Press Any Key To Continue...");
  EXPECT_EQ(Report(), report);
  EXPECT_DOUBLE_EQ(N(Items()[0], "ONHAND"), 20);
}

TEST_F(RegisterImportTest, TheDateOfTheSalesFixesTheirWeek) {
  WriteReport(RegisterHead("261214") + ItemBytes("00000101", 3, 0, 450));
  term_.Key(keys::kEnter);
  term_.Then([&] { EXPECT_EQ(At(12, 28, 27), "Date Of Sales (F1 for Help)"); });
  term_.Key(keys::kEnter).Snap().Nav(keys::kRight).Key(keys::kEnter);  // No: the date again
  term_.Type("251220").Key(keys::kEnter);  // 20 December 2025: before this year's first week
  // Accepting this message takes the place of the week question; the sales then go to WK1.
  term_.Snap().Key(keys::kEnter);
  term_.Nav(keys::kRight).Key(keys::kEnter);  // no summary
  Import();
  EXPECT_TRUE(SnapHas(0, "  Confirm - Sales Will Be Posted To The Week Of December 14"));
  for (const char* line : {"Cannot Record Sales Before", "December 29, 2025",
                           "Data Will Be Recorded For That Week.", "Press ESCAPE To Cancel."}) {
    EXPECT_TRUE(SnapHas(1, line)) << line;
  }
  TableRow item = Items()[0];
  EXPECT_DOUBLE_EQ(N(item, "WK1"), 3);
  EXPECT_DOUBLE_EQ(N(item, "DECACT"), 3);
  EXPECT_EQ(item.fields.at("LASTUPD").date(), Date::FromYmd(2026, 12, 20));
}

TEST_F(RegisterImportTest, NothingChangesWhenTheImportEndsBeforeTheFirstPass) {
  const std::string report = RegisterHead("261214") + ItemBytes("00000101", 3, 0, 450);
  struct Case {
    const char* name;
    std::string file;
    std::vector<int> keys;
    const char* message;
  } cases[] = {
      {"another location wanted", report, {keys::kRight, keys::kEnter}, ""},
      {"no such file", "", {keys::kEnter, keys::kEnter}, "/ZRP009.DAT Not Found"},
      {"a mark cut short", "<26.12", {keys::kEnter, keys::kEnter}, "Error Reading Register"},
      {"Escape at the date", report, {keys::kEnter, keys::kEscape}, ""},
      {"Escape at the first week's message",
       report,
       {keys::kEnter, keys::kCtrlY, '2', '5', '1', '2', '2', '0', keys::kEnter, keys::kEscape},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty `file` stands for a report that does not exist, so the name asked for is one that
    // no case writes.
    std::string name = c.file.empty() ? "ZRP009.DAT" : "ZRP001.DAT";
    if (!c.file.empty()) WriteReport(c.file);
    size_t snap = term_.snapshots().size();
    for (size_t i = 0; i < c.keys.size(); ++i) {
      // The message, when there is one, is the last key wait.
      if (*c.message && i + 1 == c.keys.size()) term_.Snap();
      c.keys[i] == keys::kRight ? term_.Nav(c.keys[i]) : term_.Key(c.keys[i]);
    }
    Import(name);
    if (*c.message) {
      EXPECT_TRUE(SnapHas(snap, c.message));
    }
    EXPECT_DOUBLE_EQ(N(Items()[0], "ONHAND"), 20);
    if (!c.file.empty()) {
      EXPECT_EQ(Report(), c.file);
    }
  }
}

// A full disk at points all through the import, and at each byte of the
// writes around the read mark: a file that carries its read mark afterwards
// has had every line booked.
TEST_F(RegisterImportTest, AFailedWriteNeverLeavesTheFileMarkedWithSalesUnbooked) {
  // The fault layer works on the real file system by reference, so `real` has to outlive it; `fs_`
  // owns the layer and `faulty` only points to it.
  std::unique_ptr<FileSystem> real = std::move(fs_);
  auto* faulty = new FaultFileSystem(*real);
  fs_.reset(faulty);
  const std::string report =
      RegisterHead("261214") + ItemBytes("00000101", 3, 0, 450) + ItemBytes("00004711", 1, 0, 250);
  auto booked = [&] {
    std::vector<TableRow> items = Items();
    return items.size() == 3 && N(items[0], "ONHAND") == 17 && N(items[0], "YTD1") == 3 &&
           N(items[2], "ONHAND") == -1 && N(items[2], "WK51") == 1;
  };
  // An import on a fresh shop with the disk full after `limit` bytes; whether
  // the file was marked.
  auto import_with = [&](uint64_t limit) {
    // The shop and the report are written with the disk healthy, so the limit counts from the
    // start of the import.
    faulty->Heal();
    SetUp();
    WriteReport(report);
    faulty->FailWritesAfter(limit);
    Accept();
    shell::App& app = AppAt();
    EXPECT_TRUE(app.printer.SetPort(port_).ok());
    // Called without Import(), which would fail the test over keys that a broken-off import never
    // asks for.
    sales::ImportRegisterFile(app, dir_.path() + "/", "ZRP001.DAT");
    // Closed before the disk heals, so that a write made on closing meets the full disk too.
    app_.reset();
    faulty->Heal();
    return Report()[0] == '<';
  };

  faulty->Heal();
  SetUp();
  WriteReport(report);
  // Taken after the shop and the report are in place, so `total` covers the import's bytes and not
  // the set-up.
  const uint64_t before = faulty->bytes_written();
  Accept();
  Import();
  const uint64_t total = faulty->bytes_written() - before;
  ASSERT_TRUE(booked());
  // Where the mark comes: the fewest bytes after which a file was marked.
  uint64_t low = 0, high = total;
  // A halving search, good only if a limit that gets the file marked still does so when raised.
  // `high` is a limit taken to be enough, `low` rises past each one that was not; they meet at the
  // smallest that is.
  while (low < high) {
    uint64_t mid = (low + high) / 2;
    if (import_with(mid)) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  std::vector<uint64_t> limits;
  // About ten points spread over the whole import. `total` must be at least 10, or the step would
  // be 0.
  for (uint64_t l = 0; l < total; l += total / 10) limits.push_back(l);
  // Then 20 limits a byte apart, from 15 below the marking point to 4 above; the comparison with
  // 15 keeps the unsigned subtraction from wrapping.
  for (uint64_t l = low > 15 ? low - 15 : 0; l < low + 5; ++l) limits.push_back(l);
  int marked = 0;
  for (uint64_t limit : limits) {
    if (!import_with(limit)) continue;
    ++marked;
    EXPECT_TRUE(booked()) << "marked with sales not booked, the disk full after " << limit;
  }
  // Both outcomes have to occur: with no file marked the check in the loop never runs, and with
  // all marked no write failure came early enough to matter.
  EXPECT_GT(marked, 0);
  EXPECT_LT(marked, static_cast<int>(limits.size()));
  // The app goes first, then the fault layer, while `real` is still alive; left to the fixture,
  // the layer would outlast the local it refers to.
  app_.reset();
  fs_.reset();
}

}  // namespace
}  // namespace tillora::testing
