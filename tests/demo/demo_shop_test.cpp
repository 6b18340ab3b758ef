// The demo shop: made through the program's own routines, it holds what typed
// data would (checked by an independent dBASE reader), its indexes fit its
// tables, every report runs on it, the same command makes the same shop, and
// a folder that already holds tables is refused.
#include "demo/demo_shop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/reindex.h"
#include "demo/demo_register.h"
#include "pos/pos_settings.h"
#include "reports/reports_menu.h"
#include "rules/book_sale.h"
#include "sales/register_import.h"
#include "sales/register_report.h"
#include "screen/console/key.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

// A command's standard output and exit status.
std::pair<std::string, int> RunCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {"", -1};
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  const int status = pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Every file of `folder` and its sub-folders, by path within it, with its
// bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files[std::filesystem::relative(entry.path(), folder).string()] =
        ReadFileBytes(entry.path().string());
  }
  return files;
}

class DemoShopTest : public ShopTest {
 protected:
  void SetUp() override {
    db::Workspace ws(*fs_, clock_);
    Result<demo::DemoShop> shop = demo::MakeDemoShop(ws);
    ASSERT_TRUE(shop.ok()) << shop.status().ToString();
    ASSERT_TRUE(ws.CloseAll().ok());
    shop_ = *shop;
  }

  std::pair<std::string, int> Check() {
    return RunCommand("/usr/bin/python3 " + std::string(TILLORA_DEMO_CHECK) + " " + dir_.path() +
                      " " + clock_.Today().ToDtos() + " 2>&1");
  }

  demo::DemoShop shop_;
};

TEST_F(DemoShopTest, WhatWasMade) {
  EXPECT_EQ(shop_.locations, 2);
  EXPECT_EQ(shop_.items, 313);
  EXPECT_EQ(shop_.customers, 12);
  EXPECT_EQ(shop_.closed_year, "SL1-2025.DBF");
  EXPECT_EQ(shop_.register_file, "REGISTER/ZRP1220.DAT");
  for (const char* table : {"SL1INV", "SL2INV", "SL1-2025", "SL2-2025"}) {
    EXPECT_EQ(RecordCount(table), 313u) << table;
  }
  EXPECT_FALSE(FileExists("tillora.cfg"));  // left to the first start
  EXPECT_FALSE(FileExists("TILLORA.PLAN"));
  EXPECT_FALSE(FileExists("TILLORA.SWAP"));
}

// Months and their weeks, the year to date and its price slots, the closed
// year and the projections, the shared tables.
TEST_F(DemoShopTest, AnIndependentReaderFindsEveryFigureConsistent) {
  auto [clean, clean_status] = Check();
  EXPECT_EQ(clean_status, 0) << clean;
  EXPECT_EQ(clean, "0 problems\n");

  // One more piece in week 10 (in March) of the branch's first item: the
  // check sees it.
  {
    db::Workspace ws(*fs_, clock_);
    db::WorkArea& inv = ws.Select(1);
    ASSERT_TRUE(inv.Use("SL2INV").ok());
    ASSERT_TRUE(inv.Put("WK10", db::Value::Number(inv.Get("WK10").number() + 1, 5, 0)).ok());
    ASSERT_TRUE(inv.Close().ok());
  }
  auto [broken, broken_status] = Check();
  EXPECT_EQ(broken_status, 1);
  EXPECT_NE(broken.find("SL2 1003: MARACT"), std::string::npos) << broken;
  EXPECT_NE(broken.find("SL2 1003: YTDTOTAL"), std::string::npos) << broken;
  EXPECT_NE(broken.find("2 problems"), std::string::npos) << broken;
}

TEST_F(DemoShopTest, IndexesFitTheirTablesAndStartUpRebuildsNone) {
  {
    db::Workspace ws(*fs_, clock_);
    for (const char* code : {"SL1", "SL2"}) {
      Result<bool> usable = data::LocationIndexesUsable(ws, code);
      ASSERT_TRUE(usable.ok()) << usable.status().ToString();
      EXPECT_TRUE(*usable) << code;
    }
  }
  auto [report, status] = RunCommand(std::string(TILLORA_BINARY) + " --check " + dir_.path());
  EXPECT_EQ(status, 0) << report;
  EXPECT_NE(report.find("17 files checked: no problems\n"), std::string::npos) << report;

  std::map<std::string, std::string> indexes;
  for (const auto& [name, bytes] : FilesIn(dir_.path())) {
    if (name.ends_with(".NTX")) indexes[name] = bytes;
  }
  ASSERT_EQ(indexes.size(), 7u);
  term_.Idle().Snap().Key(keys::kEscape).Key(keys::kEscape).Key(keys::kEnter);
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(term_.snapshots()[0].TextAt(4, 3, 11), " Find Item ");
  EXPECT_EQ(term_.snapshots()[0].TextAt(22, 73, 5), " SL1 ");
  for (const auto& [name, bytes] : indexes) {
    EXPECT_EQ(ReadFileBytes(dir_.file(name)), bytes) << name << " was rewritten";
  }
}

// Each report with the answers to its questions; it prints to a file and
// asks nothing more: no key beyond the answers is asked for, except the
// Escape that leaves the top sellers' menu, which asks again after each
// printout.
TEST_F(DemoShopTest, EveryReportOfTheReportsPullDownRunsWithoutAMessage) {
  const int kEnter = keys::kEnter;
  const std::map<std::string, std::vector<int>> answers = {
      {"SALES", {kEnter}},                   // the compressed-print reminder
      {"ONHAND", {kEnter, kEnter, kEnter}},  // this location, by class; the reminder
      {"COMBINED", {kEnter, kEnter}},        // the marked items; the reminder
      {"TOP20", {kEnter, kEnter}},           // the year to date, by volume
      {"ANALYSIS", {kEnter, kEnter}},        // the reminder; by sales
      {"AUDIT", {kEnter, kEnter}},           // by class; the reminder
      {"OVERSTOCK", {kEnter}},
      {"LOWSTOCK", {kEnter}},
      {"SUPPLIERS", {kEnter}},  // by supplier
  };
  ASSERT_EQ(reports::kReportsMenu.choices.size(), answers.size());
  const std::string port = dir_.file("printer.prn");
  for (const shell::MenuChoice& choice : reports::kReportsMenu.choices) {
    const std::string name(choice.routine);
    SCOPED_TRACE(name);
    ASSERT_TRUE(answers.count(name)) << "no answers for this report";
    std::filesystem::remove(port);
    const int fallback_keys = term_.fallback_keys();
    for (int key : answers.at(name)) term_.Key(key);
    shell::App& app = AppAt("SL1");
    ASSERT_TRUE(app.printer.SetPort(port).ok());
    const shell::Routine* routine = app.routines.Find(name);
    ASSERT_NE(routine, nullptr);
    (*routine)(app);
    ASSERT_TRUE(app.printer.EndJob().ok());
    EXPECT_EQ(term_.pending(), 0u);
    EXPECT_EQ(term_.fallback_keys() - fallback_keys, name == "TOP20" ? 1 : 0);
    const std::string printed = ReadFileBytes(port);
    EXPECT_GT(printed.size(), 1000u);
    EXPECT_TRUE(printed.ends_with("\f")) << printed.substr(printed.size() - 200);
    EXPECT_EQ(printed.find("****"), std::string::npos) << "a figure too wide for its column";
  }
}

// Today's register report of the main store: a report the import takes, of
// items the store has, at their prices.
// The point-of-sale texts of each location are whole: a text that fills its
// field to the last character was cut to fit when it was stored, and the
// invoice would print it cut.
TEST_F(DemoShopTest, ThePointOfSaleTextsFitTheirFields) {
  const std::vector<TableRow> locations = Records("tilloc");
  ASSERT_EQ(locations.size(), 2u);
  for (const TableRow& location : locations) {
    for (const char* field : {"LOCLINE1", "LOCLINE2", "LOCLINE3", "LOCLINE4", "LOCLINE5", "LOCMSG",
                              "TAX1NAME", "TAX2NAME", "CHARGE1NAM", "CHARGE2NAM"}) {
      const std::string& text = location.fields.at(field).text();
      SCOPED_TRACE(location.fields.at("LOC").text() + " " + field + " \"" + text + "\"");
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(text.back(), ' ');
    }
  }
}

// Each location's sales apply only the taxes it has set up, so no invoice or
// slip prints a nameless 0.00 line for a tax the shop does not charge.
TEST_F(DemoShopTest, EachLocationAppliesOnlyTheTaxesItHasSetUp) {
  db::Workspace ws(*fs_, clock_);
  db::WorkArea& tilloc = ws.Select(1);
  for (const char* code : {"SL1", "SL2"}) {
    SCOPED_TRACE(code);
    Result<bool> found = pos::UseLocationRecord(tilloc, code);
    ASSERT_TRUE(found.ok() && *found);
    const pos::PosSettings settings = pos::ReadPosSettings(tilloc);
    const pos::Applied applied = settings.Rates().applied;
    EXPECT_TRUE(applied.tax1);
    EXPECT_GT(settings.tax1, 0);
    EXPECT_FALSE(applied.tax2);
  }
  ASSERT_TRUE(ws.CloseAll().ok());
}

TEST_F(DemoShopTest, TheRegisterReportIsReadyToImport) {
  const std::string bytes = ReadFileBytes(dir_.file(shop_.register_file));
  EXPECT_EQ(sales::ReadMarkOf(bytes).state, sales::ReadMark::State::kNone);
  const sales::Header header = sales::FindHeader(bytes, false);
  ASSERT_TRUE(header.found);
  const sales::ReportHead head = sales::ReadReportHead(bytes, header, 2026);
  ASSERT_TRUE(head.valid);
  EXPECT_EQ(head.date, clock_.Today());

  std::map<std::string, double> prices;
  for (const TableRow& item : Records("SL1INV")) {
    std::string code = item.fields.at("PLU").text();
    code.erase(code.find_last_not_of(' ') + 1);
    prices[code] = item.fields.at("UNITPRICE").number();
  }
  sales::PairReader reader(bytes, head.items);
  sales::ItemPair pair;
  int items = 0;
  while (reader.Read(&pair) == sales::PairReader::Next::kPair) {
    SCOPED_TRACE(pair.code);
    ++items;
    ASSERT_TRUE(prices.count(pair.code));
    EXPECT_GE(pair.Quantity(), 1);
    EXPECT_EQ(pair.hundredths, 0);
    EXPECT_DOUBLE_EQ(pair.UnitPrice(), prices[pair.code]);
  }
  EXPECT_EQ(reader.position(), bytes.size());
  EXPECT_EQ(items, 20);
}

// Sales, Auto on it: every line is an item of the store sold at its price,
// and the shop is as consistent afterwards.
TEST_F(DemoShopTest, TheRegisterReportImportsCleanly) {
  // The location, the report's date and its week confirmed; no summary.
  term_.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter).Nav(keys::kRight).Key(keys::kEnter);
  shell::App& app = AppAt("SL1");
  const std::string port = dir_.file("printer.prn");
  ASSERT_TRUE(app.printer.SetPort(port).ok());
  sales::ImportRegisterFile(app, dir_.file(std::string(demo::kRegisterFolder)) + "/",
                            "ZRP1220.DAT");
  ASSERT_TRUE(app.printer.EndJob().ok());
  EXPECT_EQ(term_.pending(), 0u);
  EXPECT_EQ(term_.fallback_keys(), 0);

  EXPECT_EQ(ReadFileBytes(dir_.file(shop_.register_file)).substr(0, 9), "<26.12.20");
  const std::vector<TableRow> lines = Records("ZREPORT");
  ASSERT_EQ(lines.size(), 20u);
  for (const TableRow& line : lines) {
    EXPECT_NE(line.fields.at("PROD").text(), std::string(30, ' ')) << "an item the store lacks";
  }
  const std::string printed = ReadFileBytes(port);
  EXPECT_NE(printed.find("SALES DATA FILE ZRP1220.DAT FOR LOCATION SL1"), std::string::npos);
  EXPECT_EQ(printed.find("WAS SOLD FOR"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("NOT IN THE INVENTORY"), std::string::npos) << printed;
  EXPECT_EQ(RecordCount("SL1INV"), 313u);

  auto [check, status] = Check();
  EXPECT_EQ(status, 0) << check;
}

// Made at the turn of the year (the first week of a year begins in the
// December before, and the last may end in the January after) and in
// summer, the shop is as consistent.
TEST(DemoShopDatesTest, TheShopIsConsistentWhateverTheDay) {
  for (Date today : {Date::FromYmd(2026, 12, 31), Date::FromYmd(2027, 1, 1),
                     Date::FromYmd(2027, 1, 4), Date::FromYmd(2026, 6, 15)}) {
    SCOPED_TRACE(today.ToDtos());
    TempDir dir;
    ScopedChdir cd(dir.path());
    auto fs = NewPosixFileSystem();
    VirtualClock clock(today);
    db::Workspace ws(*fs, clock);
    ASSERT_TRUE(demo::MakeDemoShop(ws).ok());
    ASSERT_TRUE(ws.CloseAll().ok());
    auto [check, status] = RunCommand("/usr/bin/python3 " + std::string(TILLORA_DEMO_CHECK) + " " +
                                      dir.path() + " " + today.ToDtos() + " 2>&1");
    EXPECT_EQ(status, 0) << check;
  }
}

TEST_F(DemoShopTest, TheSameCommandMakesTheSameShop) {
  TempDir other;
  {
    ScopedChdir cd(other.path());
    db::Workspace ws(*fs_, clock_);
    ASSERT_TRUE(demo::MakeDemoShop(ws).ok());
    ASSERT_TRUE(ws.CloseAll().ok());
  }
  const std::map<std::string, std::string> first = FilesIn(dir_.path());
  const std::map<std::string, std::string> second = FilesIn(other.path());
  ASSERT_EQ(first.size(), 18u);
  for (const auto& [name, bytes] : first) {
    ASSERT_TRUE(second.count(name)) << name;
    EXPECT_TRUE(second.at(name) == bytes) << name << " differs";
  }
}

TEST_F(DemoShopTest, AFolderThatHoldsTablesIsRefusedAndLeftAsItIs) {
  const std::map<std::string, std::string> before = FilesIn(dir_.path());
  {
    db::Workspace ws(*fs_, clock_);
    Result<demo::DemoShop> again = demo::MakeDemoShop(ws);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.status().code(), Status::Code::kInvalidArgument);
    EXPECT_NE(again.status().message().find("already holds tables (CLASS.DBF, ...)"),
              std::string::npos)
        << again.status().message();
  }
  EXPECT_TRUE(FilesIn(dir_.path()) == before);

  // A configuration table alone is a shop too.
  TempDir other;
  WriteFileBytes(other.file("tillora.cfg"), "x");
  ScopedChdir cd(other.path());
  db::Workspace ws(*fs_, clock_);
  Result<demo::DemoShop> refused = demo::MakeDemoShop(ws);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.status().message().find("(tillora.cfg)"), std::string::npos);
  EXPECT_EQ(FilesIn(other.path()).size(), 1u);
}

}  // namespace
}  // namespace tillora::testing
